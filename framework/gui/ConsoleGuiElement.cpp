/*
 * Runs the console screen: a typed line, a tapped link or a recalled entry becomes a command, and
 * logged text becomes rows of labels. Update polls the screen keyboard, copies its text into
 * inputText and enters the line when the keyboard reports Done. ApplyCommand is where typed and
 * tapped lines meet: it records the line in the saved history, clears the input, runs the command
 * and offers close names if none ran. One dropdown serves both history and suggestions, and
 * UseStackDropdown tells which. The log is kept as plain text and its rows are rebuilt from it, so
 * it can grow while the console is closed.
 */
#include "framework/gui/ConsoleGuiElement.h"

#include "framework/gui/GuiManager.h"
#include "framework/managers/ConsoleManager.h"
#include "framework/utils/PreferencesWrapper.h"
#include "platform/core/Engine.h"
#include "platform/services/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LinearLayoutGroup.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Vog::Gui {
namespace {

constexpr Platform::Color LOG_COLOR{0.86f, 0.84f, 0.78f, 1};
constexpr Platform::Color OPTION_COLOR{0.16f, 0.15f, 0.2f, 0.96f};
constexpr std::string_view LINK_COLOR = "<color=#ffd84a>";
constexpr std::string_view PLACEHOLDER = "<color=#8c8796>type a command, or help</color>";
constexpr float LOG_FONT_SIZE = 20;
constexpr float OPTION_HEIGHT = 52;
constexpr int INPUT_CHARACTER_LIMIT = 200;
// The key that opens and closes the console is not part of what is typed.
constexpr char TOGGLE_KEY_CHARACTER = '`';

// Splits at each newline and keeps empty pieces: "a\n" gives "a" and "", and an empty text gives
// one empty line, because the loop also runs when start equals the size.
std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// An empty linkId marks a row that does nothing when tapped.
struct LogRow {
    std::string text; // as our labels draw it
    std::string linkId;
};

// A logged line as rows of the log: the console's link markup becomes a coloured run. A line with one
// link is one row that runs it when tapped; a line of several links gives each its own row (with the
// text after it), so every one of them can be tapped.
std::vector<LogRow> DisplayRows(std::string_view line) {
    constexpr std::string_view OPEN = "<color=\"yellow\"><u><link=\"";
    constexpr std::string_view MIDDLE = "\">";
    constexpr std::string_view CLOSE = "</link></u></color>";
    std::vector<LogRow> rows{{}};
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t open = line.find(OPEN, at);
        // A failed search passes npos on to the next one, so a link missing its middle or its end
        // falls into the branch below and the rest of the line is kept as plain text.
        const std::size_t idEnd =
            open == std::string_view::npos ? open : line.find(MIDDLE, open + OPEN.size());
        const std::size_t close = idEnd == std::string_view::npos ? idEnd : line.find(CLOSE, idEnd);
        if (close == std::string_view::npos) {
            rows.back().text.append(line.substr(at));
            break;
        }
        rows.back().text.append(line.substr(at, open - at));
        // The first link joins the text before it, and a later one starts a new row. For "a", link
        // 1, "b", link 2, "c", the rows are "a link1 b" and "link2 c".
        if (!rows.back().linkId.empty() || rows.size() > 1) {
            rows.emplace_back();
        }
        rows.back().linkId = line.substr(open + OPEN.size(), idEnd - open - OPEN.size());
        rows.back().text += std::string(LINK_COLOR) +
                            std::string(line.substr(idEnd + MIDDLE.size(), close - idEnd - MIDDLE.size())) +
                            "</color>";
        at = close + CLOSE.size();
    }
    return rows;
}

// Where the UTF-8 code point after the one at `at` begins.
std::size_t NextCodePoint(std::string_view text, std::size_t at) {
    // Bytes of the form 10xxxxxx continue a code point and are stepped over, so a two-byte letter
    // at 0 gives 2. The first step is unconditional, so `at` always advances.
    do {
        ++at;
    } while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80);
    return at;
}

// Rows go at the end of the frame (a tapped row may be what asked), but leave the node at once.
void Remove(Platform::Object& child) {
    child.SetActive(false);
    child.SetParent(nullptr);
    Platform::Destroy(child);
}

void DestroyChildren(Platform::Object& node) {
    // Ends only because Remove detaches the child at once; destruction alone would leave the count
    // unchanged until the end of the frame.
    while (node.ChildCount() > 0) {
        Remove(node.Child(node.ChildCount() - 1));
    }
}

std::vector<std::string> ClosestNames(std::string_view typed) {
    std::vector<std::string> names;
    if (const Managers::ConsoleManager* console = Managers::ConsoleManager::InstanceIfPresent()) {
        for (const auto& [name, score] : console->FindClosestCommands(typed)) {
            names.push_back(name);
        }
    }
    return names;
}

} // namespace

// ---- the history ------------------------------------------------------------------------------

std::string CommandStack::ToJson() const {
    return Platform::Json{{"stack", stack}}.dump();
}

// Gives nothing unless the text parses to an object with a "stack" array. Entries that are not
// strings are skipped, and the rest keep their order.
std::optional<CommandStack> CommandStack::FromJson(std::string_view json) {
    const auto parsed = Platform::ParseJson(json, SAVE_COMMAND_NAME);
    if (!parsed || !parsed->is_object() || !parsed->contains("stack") || !(*parsed)["stack"].is_array()) {
        return std::nullopt;
    }
    CommandStack read;
    for (const auto& entry : (*parsed)["stack"]) {
        if (entry.is_string()) {
            read.stack.push_back(entry.get<std::string>());
        }
    }
    return read;
}

void ConsoleLinksHandler::OnPointerClick(const Platform::PointerEventData&) {
    if (console) {
        console->OnLinkClick(linkId);
    }
}

// ---- entering lines ---------------------------------------------------------------------------

void ConsoleGuiElement::SetInputText(std::string text) {
    inputText = std::move(text);
    Platform::ScreenKeyboard& keyboard = Platform::Engine::Current().Keyboard();
    // The keyboard must get the same text, because Update copies the keyboard's text back whenever
    // the two differ and would undo a recalled or cleared line.
    if (keyboardOpen && keyboard.IsOpen()) {
        keyboard.SetText(inputText);
    }
    ShowInput();
}

void ConsoleGuiElement::CommandEnter() {
    ApplyCommand(inputText, true);
}

// Returns whether a command ran; a blank line runs nothing and leaves the history alone. The line
// is taken by value because CommandEnter passes inputText itself, which is cleared here before the
// command runs.
bool ConsoleGuiElement::ApplyCommand(std::string line, bool focusText) {
    if (line.find_first_not_of(" \t\r\n") == std::string::npos) {
        RefreshView(focusText);
        return false;
    }
    // The newest line is at the front, and only an immediate repeat is dropped: entering a, a, b,
    // a leaves a, b, a.
    if (commandStack.stack.empty() || commandStack.stack.front() != line) {
        commandStack.stack.insert(commandStack.stack.begin(), line);
    }
    SaveStack();
    // -1 means that no history entry is chosen, so the next arrow down shows the newest line.
    StackPos = -1;
    SetInputText({});
    HideDropdown();
    Managers::ConsoleManager* console = Managers::ConsoleManager::InstanceIfPresent();
    const bool ran = console && console->EnterCommand(line, false);
    if (!ran) {
        // Nothing of that name: the closest names are offered instead.
        const std::string first = line.substr(0, line.find(' ', line.find_first_not_of(' ')));
        std::vector<std::string> names;
        ShowDropdown(ClosestNames(first), false);
    }
    // The keyboard is asked for here only after a failed line. After one that ran, Update opens it
    // again if the console is still open.
    RefreshView(focusText && !ran);
    return ran;
}

void ConsoleGuiElement::OnLinkClick(const std::string& linkId) {
    SetInputText({});
    ApplyCommand(linkId, false);
}

void ConsoleGuiElement::OnArrowUp() {
    // Steps towards newer entries, and from the newest or from -1 it wraps to the oldest. With
    // three entries, -1 becomes -2, which ShowStackEntry turns into 2.
    --StackPos;
    ShowStackEntry();
}

void ConsoleGuiElement::OnArrowDown() {
    ++StackPos;
    ShowStackEntry();
}

// Brings StackPos back into range before showing its entry. With three entries, moving down from 2
// gives 3, which resets it to -1 and empties the input, while a negative value becomes 2.
void ConsoleGuiElement::ShowStackEntry() {
    const auto count = static_cast<int>(commandStack.stack.size());
    if (count == 0) {
        StackPos = -1;
        return;
    }
    if (StackPos < 0) {
        StackPos = count - 1;
    }
    if (StackPos >= count) {
        StackPos = -1;
        SetInputText({});
        return;
    }
    SetInputText(commandStack.stack[static_cast<std::size_t>(StackPos)]);
}

void ConsoleGuiElement::OpenStackDropDown() {
    ShowDropdown(commandStack.stack, true);
}

void ConsoleGuiElement::SelectDropdownOption(std::size_t index) {
    if (index >= dropdownOptions.size()) {
        return;
    }
    if (UseStackDropdown) {
        // The history options are a copy of the stack in the same order, so the index is also the
        // position from which the arrows go on.
        StackPos = static_cast<int>(index);
        SetInputText(dropdownOptions[index]);
    } else {
        // A suggested name, ready for its arguments.
        SetInputText(dropdownOptions[index] + " ");
    }
    HideDropdown();
}

void ConsoleGuiElement::ConsoleClose() {
    if (Managers::GuiManager* gui = Managers::GuiManager::InstanceIfPresent()) {
        gui->ToggleConsole(false);
    }
}

void ConsoleGuiElement::Back() {
    if (IsBackable() && IsInteractable()) {
        ConsoleClose();
    }
}

void ConsoleGuiElement::SaveStack() const {
    // Only the saved copy is shortened; the list in memory keeps its older lines for this session.
    // As the newest come first, resize cuts off the oldest.
    CommandStack kept = commandStack;
    if (kept.stack.size() > CommandStack::SAVE_COMMAND_COUNT) {
        kept.stack.resize(CommandStack::SAVE_COMMAND_COUNT);
    }
    Utils::PreferencesWrapper::SetString(CommandStack::SAVE_COMMAND_NAME, kept.ToJson(), true);
}

void ConsoleGuiElement::LoadStack() {
    const std::string stored = Utils::PreferencesWrapper::GetString(CommandStack::SAVE_COMMAND_NAME);
    if (stored.empty()) {
        return;
    }
    // Stored text that cannot be read leaves the current history untouched.
    if (auto read = CommandStack::FromJson(stored)) {
        commandStack = std::move(*read);
    }
}

std::string ConsoleGuiElement::ConsoleHelp() const {
    const Managers::ConsoleManager* console = Managers::ConsoleManager::InstanceIfPresent();
    return "Commands: " +
           (console ? console->GetCommandsNames(Managers::ConsoleManager::LINK_WRAPPER) : std::string());
}

void ConsoleGuiElement::MessageLog(const std::string& text, bool append) {
    ConsoleLogs = append && !ConsoleLogs.empty() ? ConsoleLogs + "\n" + text : text;
    std::vector<std::string> lines = Lines(ConsoleLogs);
    // The limit counts lines, not characters, and at least one line is kept. With a limit of 3, a
    // log of five lines loses its first two, and the text is joined again from the rest.
    if (lines.size() > static_cast<std::size_t>(std::max(consoleLogCharsLimit, 1))) {
        lines.erase(lines.begin(), lines.end() - std::max(consoleLogCharsLimit, 1));
        ConsoleLogs.clear();
        for (const std::string& line : lines) {
            ConsoleLogs += (ConsoleLogs.empty() ? "" : "\n") + line;
        }
    }
    // A closed console only stores the text; AfterEnter builds the rows when it opens.
    if (IsOpen()) {
        RebuildLog();
    }
}

// ---- the view ---------------------------------------------------------------------------------

void ConsoleGuiElement::Awake() {
    LoadStack();
}

Platform::Label& ConsoleGuiElement::AddRowLabel(Platform::Object& row, const std::string& text) const {
    auto& label = row.AddComponent<Platform::Label>();
    label.text = text;
    label.fontSize = LOG_FONT_SIZE;
    label.color = LOG_COLOR;
    label.wrap = true;
    ApplyFontStyle(label);
    return label;
}

void ConsoleGuiElement::ApplyFontStyle(Platform::Label& label) const {
    if (const FontStyle* style = FontStyle::Find(fontStyle)) {
        style->ApplyFace(label);
    }
}

void ConsoleGuiElement::AfterEnter() {
    // The keyboard opens with inputText, which AfterLeave does not clear, so a half-typed line
    // comes back.
    OpenKeyboard();
    RebuildLog();
    ShowInput();
}

void ConsoleGuiElement::AfterLeave() {
    // The flag keeps this from closing a keyboard the console did not open.
    if (keyboardOpen) {
        Platform::Engine::Current().Keyboard().Close();
        keyboardOpen = false;
    }
    HideDropdown();
}

void ConsoleGuiElement::Update() {
    // The safe area or a turned screen gave the log another size: its rows are fitted again.
    if (Platform::Object* log = Node(LOG_NODE); log && Platform::RectTransform::Of(*log).Size() != logRoom) {
        RebuildLog();
    }
    Platform::ScreenKeyboard& keyboard = Platform::Engine::Current().Keyboard();
    if (!keyboardOpen) {
        return;
    }
    std::string typed = keyboard.Text();
    // Stripped before the comparison, so a toggle key press alone does not count as a change of
    // the input.
    typed.erase(std::remove(typed.begin(), typed.end(), TOGGLE_KEY_CHARACTER), typed.end());
    if (typed != inputText) {
        SetInputText(typed);
        ShowSuggestions();
    }
    const Platform::KeyboardStatus status = keyboard.Status();
    if (status == Platform::KeyboardStatus::Done) {
        // The final text is already in inputText by now. The flag is cleared before the line is
        // entered, so clearing the input leaves the closed keyboard alone and a new one can be
        // opened.
        keyboard.Close();
        keyboardOpen = false;
        CommandEnter();
        // Ready for the next line while the console stays.
        if (IsOpen()) {
            OpenKeyboard();
        }
        return;
    } else if (status != Platform::KeyboardStatus::Visible) {
        // Cancelled (Back, which closes the console too) or the focus went.
        keyboard.Close();
        keyboardOpen = false;
        return;
    }
    const Platform::Input& input = Platform::Engine::Current().GetInput();
    if (input.GetKeyDown(Platform::Key::UpArrow)) {
        OnArrowUp();
    } else if (input.GetKeyDown(Platform::Key::DownArrow)) {
        OnArrowDown();
    } else if (input.GetKeyDown(Platform::Key::Tab) && !dropdownOptions.empty()) {
        SelectDropdownOption(0);
    }
}

GuiElement::ActionTable ConsoleGuiElement::Actions() {
    ActionTable actions = GuiElement::Actions();
    actions["CommandEnter"] = [this] { CommandEnter(); };
    actions["OnArrowUp"] = [this] { OnArrowUp(); };
    actions["OnArrowDown"] = [this] { OnArrowDown(); };
    actions["OpenStackDropDown"] = [this] { OpenStackDropDown(); };
    actions["ConsoleClear"] = [this] { ConsoleClear(); };
    actions["ConsoleClose"] = [this] { ConsoleClose(); };
    actions["ConsoleHelp"] = [this] { MessageLog(ConsoleHelp(), true); };
    return actions;
}

void ConsoleGuiElement::RefreshView(bool focusText) {
    if (focusText && IsOpen()) {
        OpenKeyboard();
    }
    // The log always shows its newest lines: it is at the bottom already.
    ShowInput();
}

void ConsoleGuiElement::ShowSuggestions() {
    // Names are suggested only until the first space: "he" looks for close names, "help x" hides
    // them. An open history list is left standing once the input is empty or has a space.
    const bool typingName = !inputText.empty() && inputText.find(' ') == std::string::npos;
    if (!typingName) {
        if (!UseStackDropdown) {
            HideDropdown();
        }
        return;
    }
    ShowDropdown(ClosestNames(inputText), false);
}

void ConsoleGuiElement::ShowDropdown(std::vector<std::string> options, bool historyMode) {
    // An empty history does not count as history mode. The options are stored even when there is
    // no dropdown node, so Tab can still pick the first.
    UseStackDropdown = historyMode && !options.empty();
    dropdownOptions = std::move(options);
    Platform::Object* node = Node(DROPDOWN_NODE);
    if (!node) {
        return;
    }
    DestroyChildren(*node);
    for (std::size_t i = 0; i < dropdownOptions.size(); ++i) {
        Platform::Object& row = Platform::CreateObject("Option." + std::to_string(i), node);
        Platform::RectTransform::Of(row).sizeDelta = {0, OPTION_HEIGHT};
        row.AddComponent<Platform::Image>().color = OPTION_COLOR;
        // The row keeps its index, not its text, so rows and dropdownOptions must be replaced
        // together, as they are here.
        row.AddComponent<Platform::Button>().onClick.Add([this, i] { SelectDropdownOption(i); });
        Platform::Object& text = Platform::CreateObject("Label.Option", &row);
        Platform::RectTransform::Of(text).Stretch();
        AddRowLabel(text, dropdownOptions[i]).verticalAlignment = Platform::VerticalAlignment::Middle;
    }
    node->SetActive(!dropdownOptions.empty());
}

void ConsoleGuiElement::RebuildLog() {
    Platform::Object* node = Node(LOG_NODE);
    if (!node) {
        return;
    }
    DestroyChildren(*node);
    std::vector<LogRow> rows;
    // An empty log is handled apart, because Lines would give one empty line and so one blank row.
    for (const std::string& line : ConsoleLogs.empty() ? std::vector<std::string>{} : Lines(ConsoleLogs)) {
        for (LogRow& row : DisplayRows(line)) {
            rows.push_back(std::move(row));
        }
    }
    // Counts rows after links were split, and takes them from the end: with 30 rows and a limit of
    // 12, rows 18 to 29 are made. A negative limit shows none.
    const std::size_t shown = std::min(rows.size(), static_cast<std::size_t>(std::max(visibleLogLines, 0)));
    std::vector<Platform::Label*> labels;
    for (std::size_t i = rows.size() - shown; i < rows.size(); ++i) {
        Platform::Object& row = Platform::CreateObject("Line." + std::to_string(i), node);
        labels.push_back(&AddRowLabel(row, rows[i].text));
        if (!rows[i].linkId.empty()) {
            auto& links = row.AddComponent<ConsoleLinksHandler>();
            links.linkId = rows[i].linkId;
            links.console = this;
        }
    }
    // Must be set before the rows are dropped, as the fitting uses it. Update compares it with the
    // node's size, so one change of size causes one rebuild.
    logRoom = Platform::RectTransform::Of(*node).Size();
    DropRowsBeyondTheRoom(*node, labels);
}

// A wrapped row takes more than one line: only the newest rows the log has room for stay, or the
// layout would squeeze them onto each other.
void ConsoleGuiElement::DropRowsBeyondTheRoom(Platform::Object& log,
                                              const std::vector<Platform::Label*>& labels) const {
    const auto* group = log.GetComponent<Platform::VerticalLayoutGroup>();
    const float spacing = group ? group->spacing : 0;
    float used = 0;
    // Goes from the newest row to the oldest, adding spacing for all but the newest. With room for
    // 100, spacing 4 and rows of 24, the sum runs 24, 52, 80, 108, so three rows stay. The newest
    // stays even if it alone is too tall.
    for (std::size_t i = labels.size(); i-- > 0;) {
        used += labels[i]->Measure(labels[i]->text, logRoom.x).y + (i + 1 < labels.size() ? spacing : 0);
        if (used > logRoom.y && i + 1 < labels.size()) {
            for (std::size_t older = 0; older <= i; ++older) {
                Remove(labels[older]->GetObject());
            }
            return;
        }
    }
}

void ConsoleGuiElement::ShowInput() {
    if (Platform::Label* label = GetElemByName<Platform::Label>(INPUT_LABEL)) {
        ApplyFontStyle(*label);
        label->text = inputText.empty() ? std::string(PLACEHOLDER) : InputShown(*label);
    }
}

// A line longer than the input row shows its end, where the caret is, behind an ellipsis; cut
// anywhere else it would run off the screen.
std::string ConsoleGuiElement::InputShown(const Platform::Label& label) const {
    std::string shown = "> " + inputText + "_";
    const float room = Platform::RectTransform::Of(label.GetObject()).Size().x;
    std::size_t cut = 0;
    // Drops one code point at a time from the front until the text fits or nothing is left.
    // "abcdef" cut twice shows "> …cdef_". A width of zero, as before a layout, leaves the line
    // whole.
    while (room > 0 && cut < inputText.size() && label.Measure(shown).x > room) {
        cut = NextCodePoint(inputText, cut);
        shown = "> …" + inputText.substr(cut) + "_";
    }
    return shown;
}

void ConsoleGuiElement::OpenKeyboard() {
    Platform::ScreenKeyboard& keyboard = Platform::Engine::Current().Keyboard();
    // An open keyboard is kept with its text; if it closed on its own while the flag was still
    // set, it is opened again with the current input.
    if (keyboardOpen && keyboard.IsOpen()) {
        return;
    }
    Platform::KeyboardSettings settings;
    settings.autocorrection = false;
    settings.characterLimit = INPUT_CHARACTER_LIMIT;
    keyboard.Open(inputText, settings);
    keyboardOpen = true;
}

Platform::Object* ConsoleGuiElement::Node(std::string_view name) {
    return GetNode(name);
}

} // namespace Vog::Gui
