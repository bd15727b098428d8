/*
 * Saves a baked mesh as one binary file named after its input hash and loads it back only after a
 * chain of checks. Writing serializes the payload in memory first, because the header in front of
 * it carries the payload's size and checksum, then puts both into a temporary file that is renamed
 * to the final name. Reading takes the whole file into memory and walks it with a bounds-checked
 * cursor, header first, then the tiles. Both directions must keep the same field order and types,
 * since nothing in the file describes them.
 */
#include "platform/nav/NavMeshCache.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/nav/Hash64.h"

namespace platform::nav {

namespace fs = std::filesystem;

namespace {

// File layout (native byte order; the cache never leaves the machine):
//   header:  magic[8] "KCNAVMSH", u32 format, u32 zero, u64 input hash, u64 payload checksum,
//            u64 payload size
//   payload: f32 origin[3], f32 tile width, i32 max tiles, i32 max polygons, u32 tile count,
//            then per tile: i32 x, i32 y, u32 size, size bytes of tile data
constexpr char kMagic[8] = {'K', 'C', 'N', 'A', 'V', 'M', 'S', 'H'};
// Compared for equality on reading, so files written with another value are refused. Change it
// together with any change to the fields, their types or their order.
constexpr std::uint32_t kFormat = 1;
// Comes to 40 bytes. writeCache fills an array of exactly this size, so the sum must follow any
// change to the header fields.
constexpr std::size_t kHeaderSize = 8 + 4 + 4 + 8 + 8 + 8;
// Larger files are refused unread: no baked city comes near this.
constexpr std::uintmax_t kMaxFileSize = std::uintmax_t{1} << 30;

// Copies the object's raw bytes, so T must be trivially copyable, and its size and layout become
// part of the format.
template <class T>
void put(std::vector<unsigned char>& out, const T& value) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

// Reads values from a byte range, failing (and staying failed) past its end.
class Reader {
  public:
    Reader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}

    template <class T>
    bool get(T& value) {
        // Subtracting keeps the test free of overflow: offset_ never passes size_, so the
        // difference cannot wrap. At offset 36 of 40 bytes, an 8-byte value fails because 4 < 8.
        if (size_ - offset_ < sizeof(T)) {
            return false;
        }
        std::memcpy(&value, data_ + offset_, sizeof(T));
        offset_ += sizeof(T);
        return true;
    }
    bool bytes(std::vector<unsigned char>& out, std::size_t count) {
        // The count comes from the file, so it is checked before the vector grows; a huge value
        // fails here instead of causing a huge allocation.
        if (size_ - offset_ < count) {
            return false;
        }
        out.assign(data_ + offset_, data_ + offset_ + count);
        offset_ += count;
        return true;
    }
    bool atEnd() const { return offset_ == size_; }

  private:
    const unsigned char* data_;
    std::size_t size_;
    std::size_t offset_ = 0;
};

std::uint64_t checksum(const unsigned char* data, std::size_t size) {
    Hash64 h;
    h.add(data, size);
    return h.value();
}

// Unset, empty and relative values all give an empty path, which the caller takes as "not given".
fs::path absoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) {
        return {};
    }
    fs::path path(value);
    return path.is_absolute() ? path : fs::path();
}

}  // namespace

fs::path defaultCacheDirectory() {
    // The base directory specification ignores relative values.
    fs::path base = absoluteFromEnvironment("XDG_CACHE_HOME");
    if (base.empty()) {
        const fs::path home = absoluteFromEnvironment("HOME");
        if (home.empty()) {
            return {};
        }
        base = home / ".cache";
    }
    return base / "kestrel-city" / "navmesh";
}

// The hash is padded to 16 hex digits, so 255 becomes 00000000000000ff.navmesh. With the
// 8-character suffix and the terminator that needs 25 of the 32 bytes.
fs::path cacheFile(const fs::path& directory, std::uint64_t hash) {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(hash));
    return directory / name;
}

// Has three outcomes: `found` false when there is no file or its status cannot be read, `found`
// with `problem` set when the file is refused, and `found` with `mesh` set on success.
CacheRead readCache(const fs::path& file, std::uint64_t hash) {
    CacheRead result;
    std::error_code ec;
    const auto status = fs::status(file, ec);
    if (ec || !fs::exists(status)) {
        return result;
    }
    result.found = true;
    if (!fs::is_regular_file(status)) {
        result.problem = "it is not a regular file";
        return result;
    }
    const std::uintmax_t size = fs::file_size(file, ec);
    // The size is bounded before the buffer is allocated, since the file is read in one piece.
    if (ec || size > kMaxFileSize) {
        result.problem = ec ? "its size cannot be read" : "it is implausibly large";
        return result;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    // A short read sets the stream's fail state, so a file that shrank after its size was taken is
    // refused here too.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()),
                        static_cast<std::streamsize>(bytes.size()))) {
        result.problem = "it cannot be read";
        return result;
    }

    Reader header(bytes.data(), bytes.size());
    char magic[8];
    std::uint32_t format = 0;
    std::uint32_t zero = 0;
    std::uint64_t storedHash = 0;
    std::uint64_t storedChecksum = 0;
    std::uint64_t payloadSize = 0;
    if (!header.get(magic) || !header.get(format) || !header.get(zero) || !header.get(storedHash) ||
        !header.get(storedChecksum) || !header.get(payloadSize)) {
        result.problem = "it is truncated";
        return result;
    }
    if (std::memcmp(magic, kMagic, sizeof kMagic) != 0 || format != kFormat || zero != 0) {
        result.problem = "it is not a navigation mesh cache file of this version";
        return result;
    }
    // The file name already carries the hash; the stored copy catches a file that was renamed or
    // copied to another input's name.
    if (storedHash != hash) {
        result.problem = "it belongs to other input";
        return result;
    }
    // The header reads succeeded, so there are at least 40 bytes and the subtraction cannot wrap.
    // A 100-byte file must announce a payload of exactly 60.
    if (payloadSize != bytes.size() - kHeaderSize) {
        result.problem = "it is truncated";
        return result;
    }
    const unsigned char* payload = bytes.data() + kHeaderSize;
    if (checksum(payload, static_cast<std::size_t>(payloadSize)) != storedChecksum) {
        result.problem = "its checksum does not match";
        return result;
    }

    Reader body(payload, static_cast<std::size_t>(payloadSize));
    BakedMesh mesh;
    std::uint32_t tileCount = 0;
    if (!body.get(mesh.origin) || !body.get(mesh.tileWidth) || !body.get(mesh.maxTiles) ||
        !body.get(mesh.maxPolys) || !body.get(tileCount)) {
        result.problem = "its payload is truncated";
        return result;
    }
    // The tile count is not used to reserve memory; one too large for the payload simply runs out
    // of bytes at the first missing tile.
    for (std::uint32_t i = 0; i < tileCount; ++i) {
        BakedTile tile;
        std::uint32_t tileSize = 0;
        if (!body.get(tile.x) || !body.get(tile.y) || !body.get(tileSize) ||
            !body.bytes(tile.data, tileSize)) {
            result.problem = "its payload is truncated";
            return result;
        }
        mesh.tiles.push_back(std::move(tile));
    }
    if (!body.atEnd()) {
        result.problem = "it has trailing bytes";
        return result;
    }
    // Handed over only after the last check, so no refusal returns a partly filled mesh.
    result.mesh = std::move(mesh);
    return result;
}

bool writeCache(const fs::path& file, std::uint64_t hash, const BakedMesh& mesh,
                std::string& problem) {
    std::vector<unsigned char> payload;
    put(payload, mesh.origin);
    put(payload, mesh.tileWidth);
    put(payload, mesh.maxTiles);
    put(payload, mesh.maxPolys);
    put(payload, static_cast<std::uint32_t>(mesh.tiles.size()));
    for (const BakedTile& tile : mesh.tiles) {
        put(payload, tile.x);
        put(payload, tile.y);
        put(payload, static_cast<std::uint32_t>(tile.data.size()));
        payload.insert(payload.end(), tile.data.begin(), tile.data.end());
    }
    unsigned char header[kHeaderSize];
    std::size_t at = 0;
    // Copies one field and advances `at`; the six calls below must add up to kHeaderSize and
    // follow the order in which readCache gets them.
    const auto field = [&](const void* value, std::size_t size) {
        std::memcpy(header + at, value, size);
        at += size;
    };
    const std::uint32_t zero = 0;
    const std::uint64_t sum = checksum(payload.data(), payload.size());
    const std::uint64_t payloadSize = payload.size();
    field(kMagic, sizeof kMagic);
    field(&kFormat, sizeof kFormat);
    field(&zero, sizeof zero);
    field(&hash, sizeof hash);
    field(&sum, sizeof sum);
    field(&payloadSize, sizeof payloadSize);

    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
        problem = "cannot create " + file.parent_path().string() + ": " + ec.message();
        return false;
    }
    // The temporary file sits beside the final one so that the rename stays within one filesystem,
    // and the process id keeps two processes from writing to the same temporary name.
    fs::path temporary = file;
    temporary += ".tmp-" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(header), sizeof header);
        out.write(reinterpret_cast<const char*>(payload.data()),
                  static_cast<std::streamsize>(payload.size()));
        // Closed before the test because closing flushes the buffer, and a full disk may show only
        // then. A failed open is caught here as well.
        out.close();
        if (!out) {
            fs::remove(temporary, ec);
            problem = "cannot write " + temporary.string();
            return false;
        }
    }
    fs::rename(temporary, file, ec);
    if (ec) {
        // The message is built first because the removal below reuses `ec` and would overwrite the
        // reason.
        problem = "cannot rename into " + file.string() + ": " + ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace platform::nav
