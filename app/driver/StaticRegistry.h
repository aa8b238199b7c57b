#pragma once
// A process-wide table of named hooks (conditions, state keys, command handlers),
// filled at static initialisation by files in app/ and read by the scenario driver.
// Derive with the registry itself as Tag so that each gets its own table:
//   class DriverConditions : public StaticRegistry<DriverConditions, std::function<bool()>> {};
// Registering a name again replaces its hook; a Registration that replaced one puts
// it back when it ends, so a test's local registration never removes the game's.
// Names iterate in sorted order, so whatever reads the table behaves the same from
// run to run.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

template <class Tag, class Hook>
class StaticRegistry {
  public:
    using Table = std::map<std::string, Hook, std::less<>>;

    static void Register(std::string name, Hook hook) {
        table()[std::move(name)] = std::move(hook);
    }
    static void Unregister(std::string_view name) {
        if (const auto found = table().find(name); found != table().end()) table().erase(found);
    }
    // Null when nothing is registered under that name.
    static const Hook* Find(std::string_view name) {
        const auto found = table().find(name);
        return found == table().end() ? nullptr : &found->second;
    }
    static const Table& Entries() { return table(); }

    // Registers for its own lifetime: a static object in an app/ source file, or a
    // local in a test.
    class Registration {
      public:
        Registration(std::string name, Hook hook) : name_(name) {
            if (const Hook* earlier = Find(name_)) replaced_ = *earlier;
            Register(std::move(name), std::move(hook));
        }
        ~Registration() {
            if (replaced_)
                Register(name_, std::move(*replaced_));
            else
                Unregister(name_);
        }
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;

      private:
        std::string name_;
        std::optional<Hook> replaced_;
    };

  private:
    // Built on first use: registrations run during static initialisation.
    static Table& table() {
        static Table instance;
        return instance;
    }
};
