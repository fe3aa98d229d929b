#pragma once
// ConsoleManager: the developer console. A registry of named commands, the parser of typed lines
// (names match in lower case, with "-" as "_" or dropped), the closest commands to a typed text, key
// binds of command lines kept in the preferences ("consoleBinds"), and the command sets for binds and
// save snapshots. In runs with developer options those sets are registered and the binds fire.

#include "framework/managers/Manager.h"
#include "platform/input/Keys.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Vog::Managers {

struct ConsoleCommand {
    using Handler = std::function<std::string(const std::vector<std::string>&)>;

    std::string command;
    std::string description;
    std::string defaultValue;
    std::function<std::string()> defaultArg;
    Handler OnChange;

    // The handler takes the arguments, the first argument alone, or nothing.
    template <class F>
    ConsoleCommand(std::string name, std::string about, F handler, std::string defaultText = {},
                   std::function<std::string()> defaultArgument = {})
        : command(std::move(name)), description(std::move(about)), defaultValue(std::move(defaultText)),
          defaultArg(std::move(defaultArgument)), OnChange(Adapt(std::move(handler))) {}

    int CompareTo(const ConsoleCommand& other) const { return command.compare(other.command); }

private:
    template <class F> static Handler Adapt(F handler) {
        if constexpr (std::is_invocable_r_v<std::string, F, const std::vector<std::string>&>) {
            return handler;
        } else if constexpr (std::is_invocable_r_v<std::string, F, const std::string&>) {
            return [handler](const std::vector<std::string>& args) { return handler(args.front()); };
        } else {
            static_assert(std::is_invocable_r_v<std::string, F>, "a console handler returns its reply");
            return [handler](const std::vector<std::string>&) { return handler(); };
        }
    }
};

struct KeyCommandPair {
    Platform::Key key = Platform::Key::Unknown;
    std::string command;
};

struct ConsoleBinds {
    std::vector<KeyCommandPair> commandList;
};

class ConsoleManager : public Manager<ConsoleManager> {
public:
    static constexpr std::string_view TYPE_NAME = "Vog::Managers::ConsoleManager";
    static constexpr std::string_view SAVE_NAME = "consoleBinds";
    static constexpr std::string_view LINK_WRAPPER = "<color=\"yellow\"><u><link=\"{0}\">{1}</link></u></color>";
    static constexpr std::size_t CLOSEST_COMMANDS_MAX = 10;

    static inline std::vector<ConsoleCommand> consoleCommands;
    ConsoleBinds consoleBinds;

    static void AddCommand(ConsoleCommand command) { consoleCommands.push_back(std::move(command)); }
    // Parses and runs the line; true when a command ran.
    bool EnterCommand(std::string_view line, bool silent);
    // What typing the line into the console and pressing Enter does: through the console screen
    // (its history included) when there is one.
    bool EnterAsTyped(const std::string& line);
    static void Log(const std::string& text);
    // `text` shown as a link that runs the command line `id` when tapped.
    static std::string Link(const std::string& id, const std::string& text);
    std::string GetCommandsNames(std::string_view wrapper) const;
    std::vector<std::pair<std::string, int>> FindClosestCommands(std::string_view text) const;
    // The reply of the last command that ran; none before any ran.
    const std::optional<std::string>& LastReply() const { return lastReply; }

    void InitBinds();
    void InitBindsCommands();
    void InitSnapshotsCommands();
    void InitHelpCommand();
    void AddNewBind(Platform::Key key, const std::string& line);
    void AddBind(Platform::Key key, const std::string& line, bool silent);
    void RemoveBind(Platform::Key key);
    void RemoveAllBinds();
    void SaveBinds() const;
    static std::string BindsToJson(const ConsoleBinds& binds);
    // Pairs with an unknown key or no command are left out, with a warning.
    static ConsoleBinds BindsFromJson(std::string_view json);
    // Key-code names, matched ignoring case; Unknown is no key.
    static std::optional<Platform::Key> ParseKeyName(std::string_view name);

    std::string ConsoleLogs() const;
    std::string ConsoleLogsWithEscapedLineBreaks() const;
    void OnConsoleOpen() {}

    // Loads the binds, registers the developer's commands when offered, and says it is ready.
    void Prepare() override;
    // The registry outlives engines; a new game starts with an empty one.
    void OnDestroy() override;

private:
    std::string BindCommand(const std::vector<std::string>& args);
    std::string UnbindCommand(const std::string& keyName);
    std::string SnapshotSave(const std::string& name);
    std::string SnapshotLoad(const std::string& name);
    std::string SnapshotDelete(const std::string& name);
    std::string DeleteAllSnapshots();

    std::optional<std::string> lastReply;
};

} // namespace Vog::Managers
