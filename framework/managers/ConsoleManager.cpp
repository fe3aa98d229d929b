/*
 * Turns a line of text into a call of a registered handler and its reply, whether the line comes
 * from the console screen, a key bind or a tapped link. EnterCommand splits the line, finds the
 * command through NameVariants, runs its handler and keeps the reply in lastReply. Binds are
 * stored as whole command lines and go through EnterCommand at each key press, so they are looked
 * up only then. The registry consoleCommands is static and shared by all instances, while handlers
 * registered here hold a pointer to one instance, which is why OnDestroy has to clear it. Prepare
 * sets all this up.
 */
#include "framework/managers/ConsoleManager.h"

#include "framework/gui/ConsoleGuiElement.h"
#include "framework/gui/GuiManager.h"
#include "framework/managers/DeveloperOptions.h"
#include "framework/managers/InputManager.h"
#include "framework/managers/ProjectSaveManager.h"
#include "framework/saves/SaveSystem.h"
#include "framework/utils/MathUtils.h"
#include "framework/utils/PreferencesWrapper.h"
#include "platform/services/EnumNames.h"
#include "platform/services/Json.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace Vog::Managers {
namespace {

constexpr std::string_view NO_SNAPSHOTS = "There are no saved snapshots.";
constexpr std::string_view ALL = "all";

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// An empty replacement drops the dashes altogether.
std::string WithDashes(std::string text, std::string_view replacement) {
    std::string out;
    for (const char c : text) {
        if (c == '-') {
            out.append(replacement);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

struct Variant {
    std::string name;
    // An index into the command list the variants were built from, so it is valid only until that
    // list changes.
    std::size_t command;
};

// Every name in lower case, then with "-" as "_", then with "-" dropped: the order a match is taken in.
std::vector<Variant> NameVariants(const std::vector<ConsoleCommand>& commands) {
    std::vector<Variant> variants;
    // The dash form is the outer loop, so a command's own spelling beats another's altered one:
    // with "a-b" registered before "ab", typing "ab" still finds "ab". Of two commands with the
    // same name, the one registered first wins.
    for (const std::string_view dash : {std::string_view("-"), std::string_view("_"), std::string_view()}) {
        for (std::size_t i = 0; i < commands.size(); ++i) {
            variants.push_back({WithDashes(Lower(commands[i].command), dash), i});
        }
    }
    return variants;
}

// Splits on runs of white space and knows no quoting, so a single argument can't contain a space.
std::vector<std::string> Tokens(std::string_view line) {
    std::vector<std::string> tokens;
    std::string current;
    for (const char c : line) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!current.empty()) {
                tokens.push_back(std::move(current));
                // A moved-from string has no guaranteed content, so it is emptied before the next
                // word.
                current.clear();
            }
        } else {
            current.push_back(c);
        }
    }
    // The last word has no space after it to push it out.
    if (!current.empty()) {
        tokens.push_back(std::move(current));
    }
    return tokens;
}

Gui::ConsoleGuiElement* ConsoleScreen() {
    GuiManager* gui = GuiManager::InstanceIfPresent();
    return gui ? gui->ConsoleGui() : nullptr;
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Names given to the snapshot commands become file names: only plain ones are taken.
std::optional<std::string> RefusedSnapshotName(const std::string& name) {
    // The check runs on a copy with spaces turned to underscores, so "my save" is judged as
    // "my_save"; the callers pass the name on unchanged. The result is the refusal text, and no
    // value means the name is accepted.
    std::string asStored = name;
    std::replace(asStored.begin(), asStored.end(), ' ', '_');
    if (Saves::SaveSystem::IsPlainFileName(asStored)) {
        return std::nullopt;
    }
    return "Snapshot name " + Quoted(name) +
           " is refused: a snapshot name is a plain file name, without folders, \"..\" or an absolute path.";
}

// Empty without snapshots, or without a save manager to hold them.
std::vector<std::string> SnapshotNames() {
    const ProjectSaveManager* saves = ProjectSaveManager::InstanceIfPresent();
    return saves ? saves->GetSnapshotsNames().value_or(std::vector<std::string>{}) : std::vector<std::string>{};
}

// "Available snapshots (tap to load): " and one link a line, each running `command` on its snapshot.
std::string SnapshotLinks(const std::vector<std::string>& names, std::string_view verb, std::string_view command) {
    // Appended piece by piece: g++ 12 at -O3 warns falsely of string sums here.
    std::string text = "Available snapshots (tap to ";
    text.append(verb);
    text += "): ";
    for (const std::string& name : names) {
        // The link carries the whole command line, such as "snapshot-load a", while only the name
        // "a" is shown.
        std::string line(command);
        line += ' ';
        line += name;
        text += '\n';
        text += ConsoleManager::Link(line, name);
    }
    return text;
}

} // namespace

std::string ConsoleManager::Link(const std::string& id, const std::string& text) {
    return Platform::Format(LINK_WRAPPER, id, text);
}

// Only the command name is matched without regard to case; the arguments reach the handler as
// typed. A blank line or an unknown name returns false, logs nothing and leaves lastReply as it
// was.
bool ConsoleManager::EnterCommand(std::string_view line, bool silent) {
    std::vector<std::string> tokens = Tokens(line);
    if (tokens.empty()) {
        return false;
    }
    const std::string wanted = Lower(tokens.front());
    const std::vector<Variant> variants = NameVariants(consoleCommands);
    const auto match =
        std::find_if(variants.begin(), variants.end(), [&wanted](const Variant& v) { return v.name == wanted; });
    if (match == variants.end()) {
        return false;
    }
    // Copied: a command may register or remove commands while it runs.
    const ConsoleCommand command = consoleCommands[match->command];
    if (!silent) {
        const std::string whole(line);
        // Echoed before the handler runs, so the line stands above whatever the handler logs
        // itself. As a link, it can be tapped to run again.
        Log(Link(whole, whole));
    }
    tokens.erase(tokens.begin());
    // Handlers can rely on at least one argument: Adapt and BindCommand call args.front() without
    // checking. A bare "snapshot-load" has neither kind of default set, so its handler gets one
    // empty string and answers with the list of snapshots.
    if (tokens.empty()) {
        tokens.push_back(command.defaultArg ? command.defaultArg() : command.defaultValue);
    }
    // Set for silent runs too. If the handler itself enters another command, that reply is
    // overwritten here when the outer handler returns.
    lastReply = command.OnChange ? command.OnChange(tokens) : std::string();
    if (!silent) {
        Log(*lastReply);
    }
    return true;
}

bool ConsoleManager::EnterAsTyped(const std::string& line) {
    if (Gui::ConsoleGuiElement* screen = ConsoleScreen()) {
        return screen->ApplyCommand(line, false);
    }
    return EnterCommand(line, false);
}

// Without a console screen the text is dropped.
void ConsoleManager::Log(const std::string& text) {
    if (Gui::ConsoleGuiElement* screen = ConsoleScreen()) {
        screen->MessageLog(text, true);
    }
}

std::string ConsoleManager::GetCommandsNames(std::string_view wrapper) const {
    // The names are sorted in a copy because the registry's own order decides which of two equal
    // names EnterCommand picks.
    std::vector<std::string> names;
    for (const ConsoleCommand& command : consoleCommands) {
        names.push_back(command.command);
    }
    std::sort(names.begin(), names.end());
    std::string text;
    for (const std::string& name : names) {
        text += Platform::Format(wrapper, name, name) + ", ";
    }
    return text;
}

std::vector<std::pair<std::string, int>> ConsoleManager::FindClosestCommands(std::string_view text) const {
    const std::string wanted = Lower(text);
    // Maps a command's index to the best score among its three spellings, so each command is
    // offered at most once.
    std::map<std::size_t, int> best;
    for (const Variant& variant : NameVariants(consoleCommands)) {
        int distance = Utils::ExtensionMethods::StringDistance(variant.name, wanted);
        // A name that starts with what was typed is always a fair guess.
        if (variant.name.starts_with(wanted) && distance > 2) {
            // Two is the highest score that passes the limit below, so typing "snap" offers
            // "snapshot-save" however many letters are missing. Empty text is a prefix of every
            // name and so lets every command through, up to the cap.
            distance = 2;
        }
        const auto [at, added] = best.try_emplace(variant.command, distance);
        if (!added) {
            at->second = std::min(at->second, distance);
        }
    }
    std::vector<std::pair<std::string, int>> closest;
    for (const auto& [index, score] : best) {
        if (score < 3) {
            closest.emplace_back(consoleCommands[index].command, score);
        }
    }
    // Best score first, ties by name; the cut to CLOSEST_COMMANDS_MAX must come after this so that
    // it drops the weakest guesses.
    std::sort(closest.begin(), closest.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second < b.second : a.first < b.first;
    });
    if (closest.size() > CLOSEST_COMMANDS_MAX) {
        closest.resize(CLOSEST_COMMANDS_MAX);
    }
    return closest;
}

// ---- binds ------------------------------------------------------------------------------------

void ConsoleManager::InitBinds() {
    consoleBinds = BindsFromJson(Utils::PreferencesWrapper::GetString(SAVE_NAME));
    for (const KeyCommandPair& pair : consoleBinds.commandList) {
        // Restored binds run silently, without echo or reply in the log; those made by AddNewBind
        // pass false and do log.
        AddBind(pair.key, pair.command, true);
    }
}

// Registers the key with the input manager only; consoleBinds and the preferences are left to
// AddNewBind. Without an input manager nothing is registered.
void ConsoleManager::AddBind(Platform::Key key, const std::string& line, bool silent) {
    InputManager* input = InputManager::InstanceIfPresent();
    if (!input) {
        return;
    }
    // The callback keeps its own copy of the line and parses it at each press. It may therefore
    // name a command that is registered later, and one that matches nothing just does nothing.
    input->defaultBinds.AddTestBind(key, [self = Platform::Ref<ConsoleManager>(this), line, silent] {
        Gui::ConsoleGuiElement* screen = ConsoleScreen();
        // Keys typed into the console are text, not binds.
        if (self && !(screen && screen->IsOpen())) {
            self->EnterCommand(line, silent);
        }
    });
}

void ConsoleManager::AddNewBind(Platform::Key key, const std::string& line) {
    // The newest bind goes first. A key already in the list gets a second pair rather than a
    // replacement, and RemoveBind takes out all pairs of its key.
    consoleBinds.commandList.insert(consoleBinds.commandList.begin(), {key, line});
    SaveBinds();
    AddBind(key, line, false);
}

void ConsoleManager::RemoveBind(Platform::Key key) {
    auto& list = consoleBinds.commandList;
    list.erase(std::remove_if(list.begin(), list.end(), [key](const KeyCommandPair& pair) { return pair.key == key; }),
               list.end());
    if (InputManager* input = InputManager::InstanceIfPresent()) {
        input->defaultBinds.RemoveTestBind(key);
    }
    SaveBinds();
}

void ConsoleManager::RemoveAllBinds() {
    InputManager* input = InputManager::InstanceIfPresent();
    // Walked before the list is cleared, since the list is what tells which keys to release.
    for (const KeyCommandPair& pair : consoleBinds.commandList) {
        if (input) {
            input->defaultBinds.RemoveTestBind(pair.key);
        }
    }
    consoleBinds.commandList.clear();
    SaveBinds();
}

void ConsoleManager::SaveBinds() const {
    Utils::PreferencesWrapper::SetString(SAVE_NAME, BindsToJson(consoleBinds), true);
}

std::string ConsoleManager::BindsToJson(const ConsoleBinds& binds) {
    Platform::Json list = Platform::Json::array();
    for (const KeyCommandPair& pair : binds.commandList) {
        // Keys are stored by number, so renumbering Platform::Key would move users' saved binds to
        // other keys.
        list.push_back({{"key", static_cast<int>(pair.key)}, {"command", pair.command}});
    }
    return Platform::Json{{"commandList", list}}.dump();
}

ConsoleBinds ConsoleManager::BindsFromJson(std::string_view json) {
    ConsoleBinds binds;
    const auto parsed = json.empty() ? std::nullopt : Platform::ParseJson(json, SAVE_NAME);
    if (!parsed || !parsed->is_object() || !parsed->contains("commandList") || !(*parsed)["commandList"].is_array()) {
        return binds;
    }
    const auto& keys = Platform::EnumNames<Platform::Key>::All();
    for (const auto& entry : (*parsed)["commandList"]) {
        const bool wellFormed = entry.is_object() && entry.contains("key") && entry["key"].is_number_integer() &&
                                entry.contains("command") && entry["command"].is_string();
        // An ill-formed entry becomes -1 and fails the same range check as a bad number. The value
        // is read wider than a 32-bit int so that 4294967301 is refused instead of wrapping to 5.
        // The upper bound relies on key codes running from 0 without gaps.
        const long long code = wellFormed ? entry["key"].get<long long>() : -1;
        if (code <= 0 || code >= static_cast<long long>(keys.size())) {
            Platform::Log::Warning("ConsoleManager: a stored bind without a known key is left out: " + entry.dump());
            // One bad entry doesn't cost the others. It is gone from the preferences after the
            // next SaveBinds, which writes the whole list anew.
            continue;
        }
        binds.commandList.push_back({static_cast<Platform::Key>(code), entry["command"].get<std::string>()});
    }
    return binds;
}

std::optional<Platform::Key> ConsoleManager::ParseKeyName(std::string_view name) {
    const std::string wanted = Lower(name);
    for (const Platform::Key key : Platform::EnumNames<Platform::Key>::All()) {
        if (key != Platform::Key::Unknown && Lower(Platform::EnumNames<Platform::Key>::ToString(key)) == wanted) {
            return key;
        }
    }
    return std::nullopt;
}

// ---- the command sets -------------------------------------------------------------------------

void ConsoleManager::InitBindsCommands() {
    // The parameter type decides what Adapt passes on: "bind" takes the whole list because its
    // command line may be several words, while "unbind" takes a string and so gets the first
    // argument alone, ignoring the rest.
    AddCommand({"bind", "bind given command to given key.",
                [this](const std::vector<std::string>& args) { return BindCommand(args); }});
    AddCommand({"unbind", "Unbind given key.", [this](const std::string& key) { return UnbindCommand(key); }});
    AddCommand({"unbindall", "Unbind all keys.", [this] {
                    RemoveAllBinds();
                    return std::string("Removed all binds.");
                }});
}

std::string ConsoleManager::BindCommand(const std::vector<std::string>& args) {
    const std::optional<Platform::Key> key = ParseKeyName(args.front());
    if (!key) {
        return "Tried to bind command to: " + Quoted(args.front()) + ", but its not a proper key name.";
    }
    if (args.size() < 2) {
        return "Tried to bind nothing to " + Quoted(args.front()) + ": give the command line after the key name.";
    }
    std::string line;
    // Joins the words after the key name again: "snapshot-save" and "a" become "snapshot-save a".
    // Wider gaps in the typed line come back as one space.
    for (std::size_t i = 1; i < args.size(); ++i) {
        line += (i > 1 ? " " : "") + args[i];
    }
    AddNewBind(*key, line);
    return "Added bind to " + Quoted(Platform::EnumNames<Platform::Key>::ToString(*key));
}

std::string ConsoleManager::UnbindCommand(const std::string& keyName) {
    const std::optional<Platform::Key> key = ParseKeyName(keyName);
    if (!key) {
        return "Tried to unbind " + Quoted(keyName) + ", but its not a proper key name.";
    }
    RemoveBind(*key);
    // The reply uses the enum's spelling, whatever case was typed, and is the same for a key that
    // had no bind.
    return "Key " + Quoted(Platform::EnumNames<Platform::Key>::ToString(*key)) + " is unbound.";
}

void ConsoleManager::InitSnapshotsCommands() {
    AddCommand({"snapshot-save", "Save snapshot", [this](const std::string& name) { return SnapshotSave(name); }});
    AddCommand({"snapshot-load", "Load snapshot", [this](const std::string& name) { return SnapshotLoad(name); }});
    AddCommand(
        {"snapshot-delete", "Delete snapshot", [this](const std::string& name) { return SnapshotDelete(name); }});
}

void ConsoleManager::InitHelpCommand() {
    // The list is built when the command runs, so it includes commands registered after this one.
    AddCommand({"help", "List the commands (tap one to run it).",
                [this] { return "Commands: " + GetCommandsNames(LINK_WRAPPER); }});
}

std::string ConsoleManager::SnapshotSave(const std::string& name) {
    // "all" is reserved because "snapshot-delete all" removes every snapshot, so one with that
    // name could not be deleted alone. The comparison is exact: "All" is an ordinary name here and
    // in SnapshotDelete.
    if (name.empty() || name == ALL) {
        return "Snapshot needs to have proper name. Name \"all\" is not permitted as valid snapshot name.";
    }
    if (const auto refused = RefusedSnapshotName(name)) {
        return *refused;
    }
    ProjectSaveManager* saves = ProjectSaveManager::InstanceIfPresent();
    // A missing save manager gives the same reply as a failed save; loading and deleting work the
    // same way.
    if (!saves || !saves->SaveSnapshot(name)) {
        return "Snapshot " + Quoted(name) + " saving failed.";
    }
    return "Snapshot " + Quoted(name) + " saved.";
}

std::string ConsoleManager::SnapshotLoad(const std::string& name) {
    // No name means the user is asking what there is, so the reply offers links instead of an
    // error.
    if (name.empty()) {
        const std::vector<std::string> names = SnapshotNames();
        return names.empty() ? std::string(NO_SNAPSHOTS) : SnapshotLinks(names, "load", "snapshot-load");
    }
    if (const auto refused = RefusedSnapshotName(name)) {
        return *refused;
    }
    ProjectSaveManager* saves = ProjectSaveManager::InstanceIfPresent();
    if (!saves || !saves->LoadSnapshot(name)) {
        return "Snapshot " + Quoted(name) + " loading failed. Make sure it exists (check snapshots-list).";
    }
    return "Snapshot " + Quoted(name) + " loaded.";
}

std::string ConsoleManager::SnapshotDelete(const std::string& name) {
    if (name.empty()) {
        const std::vector<std::string> names = SnapshotNames();
        if (names.empty()) {
            return std::string(NO_SNAPSHOTS);
        }
        return SnapshotLinks(names, "delete", "snapshot-delete") + "\nDelete " + Link("snapshot-delete all", "all") +
               " snapshots.";
    }
    // Tested before the name check, since here "all" is a keyword and not a file name.
    if (name == ALL) {
        return DeleteAllSnapshots();
    }
    if (const auto refused = RefusedSnapshotName(name)) {
        return *refused;
    }
    ProjectSaveManager* saves = ProjectSaveManager::InstanceIfPresent();
    if (!saves || !saves->DeleteSnapshot(name)) {
        return "Snapshot " + Quoted(name) + " deleting failed. Make sure it exists (check snapshots-list)";
    }
    return "Snapshot " + Quoted(name) + " deleted.";
}

std::string ConsoleManager::DeleteAllSnapshots() {
    ProjectSaveManager* saves = ProjectSaveManager::InstanceIfPresent();
    if (!saves || SnapshotNames().empty()) {
        return std::string(NO_SNAPSHOTS);
    }
    saves->DeleteAllSnapshots();
    // Success is judged by counting again, not by the call itself: if 2 of 5 snapshots remain, the
    // reply reports 2 left.
    const std::size_t left = SnapshotNames().size();
    if (left > 0) {
        return Platform::Format("Deleting all snapshots failed: {0} left.", left);
    }
    return "Deleted all snapshots.";
}

// ---- the screen's log -------------------------------------------------------------------------

std::string ConsoleManager::ConsoleLogs() const {
    const Gui::ConsoleGuiElement* screen = ConsoleScreen();
    return screen ? screen->ConsoleLogs : std::string();
}

std::string ConsoleManager::ConsoleLogsWithEscapedLineBreaks() const {
    std::string escaped;
    for (const char c : ConsoleLogs()) {
        if (c == '\n') {
            // Writes a backslash and an n in place of the line break, so the whole log fits on one
            // line.
            escaped.append("\\n");
        } else {
            escaped.push_back(c);
        }
    }
    return escaped;
}

void ConsoleManager::Prepare() {
    // Binds may be loaded before the commands exist, because their lines are looked up only when a
    // key is pressed. They are loaded without developer options too; only the command sets below
    // depend on those.
    InitBinds();
    if (DeveloperOptions::Enabled()) {
        InitBindsCommands();
        InitSnapshotsCommands();
        InitHelpCommand();
    }
    Platform::Log::Info("Console ready.");
}

void ConsoleManager::OnDestroy() {
    // A duplicate going leaves the instance's commands; the instance's handlers die with it.
    const ConsoleManager* instance = InstanceIfPresent();
    // With A as the instance, a duplicate B being destroyed leaves the registry alone, while A
    // clears it. It is also cleared when no instance is left to own the handlers.
    if (!instance || instance == this) {
        consoleCommands.clear();
    }
}

} // namespace Vog::Managers
