#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Behaviour;

/// One operation a behaviour exposes by name: delayed and repeating calls, animation events
/// and messages reach it this way. It takes no argument or one string.
struct Operation {
    /// An operation without an argument (a given argument is ignored).
    template <class T>
    Operation(std::string n, void (T::*method)())
        : name(std::move(n)),
          call([method](Behaviour& b, const std::string*) { (static_cast<T&>(b).*method)(); }) {}
    /// An operation with one string argument (empty when the caller gives none).
    template <class T>
    Operation(std::string n, void (T::*method)(const std::string&))
        : name(std::move(n)), call([method](Behaviour& b, const std::string* arg) {
              static const std::string none;
              (static_cast<T&>(b).*method)(arg ? *arg : none);
          }) {}
    /// Same, for a method taking its string by value.
    template <class T>
    Operation(std::string n, void (T::*method)(std::string))
        : name(std::move(n)), call([method](Behaviour& b, const std::string* arg) {
              (static_cast<T&>(b).*method)(arg ? *arg : std::string());
          }) {}

    std::string name;                                          ///< exact, case-sensitive
    std::function<void(Behaviour&, const std::string*)> call;  ///< invokes it on a behaviour
};

/// The named operations of one behaviour class; built once per class as a static table.
class OperationTable {
  public:
    /// A table of the given operations.
    OperationTable(std::initializer_list<Operation> operations) : operations_(operations) {}
    /// The operation named `name`, or nullptr.
    const Operation* find(std::string_view name) const {
        for (const Operation& op : operations_) {
            if (op.name == name) {
                return &op;
            }
        }
        return nullptr;
    }

  private:
    std::vector<Operation> operations_;
};

}  // namespace platform
