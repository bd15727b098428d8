/*
 * Checks a requested host call against a fixed table of signatures. The search matches the name
 * and the exact parameter kinds first, then compares the return kind, and throws HostError on a
 * mismatch. Callers get references into a static table, so these stay valid after the call.
 */
#include "platform/host/HostMethods.h"

#include <string>

namespace platform::host {
namespace {

// The counts are compared first, so the loop can index both lists with one counter. Nothing is
// converted: the string "1" does not fit an Int parameter.
bool argumentsFit(const HostMethod& method, const HostArguments& args) {
    if (method.parameters.size() != args.size()) {
        return false;
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool isInt = std::holds_alternative<std::int32_t>(args[i]);
        if (isInt != (method.parameters[i] == HostParameter::Int)) {
            return false;
        }
    }
    return true;
}

// The parameter list a call asks for, as "(int, String)".
std::string signatureOf(const HostArguments& args) {
    std::string text = "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        text += i > 0 ? ", " : "";
        text += std::holds_alternative<std::int32_t>(args[i]) ? "int" : "String";
    }
    return text + ")";
}

}  // namespace

const std::vector<HostMethod>& hostMethods() {
    using P = HostParameter;
    // Rows may share a name when their parameters differ, as ShowBanner does with (Int) and
    // (String, Int). The search takes the first fit, so a row repeating both name and parameters
    // would never be reached.
    static const std::vector<HostMethod> methods = {
        {"ShowBanner", {P::Int}, false},
        {"HideBanner", {}, false},
        {"ShowInterstitial", {}, false},
        {"LoadInterstitial", {}, false},
        {"LoadRewardVideoAd", {}, false},
        {"ShowRewardVideoAd", {}, false},
        {"ShowNativeAd", {P::Int, P::Int}, false},
        {"ShowNativeOrInter", {}, false},
        {"ShowNativeAdReward", {P::Int, P::Int}, false},
        {"HideNativeAd", {}, false},
        {"HideNativeAd", {P::String}, false},
        {"IsNativeShowing", {P::String}, true},
        {"GetTiming_trigger", {}, true},
        {"GetTiming_trigger2", {}, true},
        {"GetIsOpenBanner", {}, true},
        {"GetIsOpenGameAD", {}, true},
        {"ShowBanner", {P::String, P::Int}, false},
        {"HideBanner", {P::String}, false},
        {"GetSkipCloseTime", {}, true},
        {"ShowNativeAdCallback", {P::String, P::Int, P::Int}, false},
    };
    return methods;
}

const HostMethod& resolveHostMethod(std::string_view name, const HostArguments& args,
                                    bool returnsString) {
    for (const HostMethod& method : hostMethods()) {
        if (method.name == name && argumentsFit(method, args)) {
            // The return kind takes no part in choosing an overload. GetIsOpenBanner asked for
            // without a result still finds its row, and the error says that it returns a string
            // instead of that it does not exist.
            if (method.returnsString != returnsString) {
                throw HostError("host method " + std::string(name) +
                                (method.returnsString ? " returns a string" : " returns no value"));
            }
            return method;
        }
    }
    throw HostError("no host method " + std::string(name) + signatureOf(args));
}

}  // namespace platform::host
