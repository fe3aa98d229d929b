#pragma once
// ConsoleGuiElement: the developer console's screen. An input line fed by the on-screen keyboard (the
// physical one on desktop), the log of entered lines and replies with tappable links, the history of
// entered lines (newest first, kept in the preferences) walked with the arrows or picked from a
// drop-down, and suggestions of the closest commands while a command name is typed.
// ConsoleLinksHandler: on one log line, turns a tap into the line's link.

#include "framework/gui/GuiElement.h"
#include "framework/gui/TextApplier.h"
#include "platform/ui/PointerEvents.h"

#include <string>
#include <string_view>
#include <vector>

namespace Vog::Gui {

struct CommandStack {
    static constexpr std::string_view SAVE_COMMAND_NAME = "commandConsoleStack";
    static constexpr std::size_t SAVE_COMMAND_COUNT = 15;

    std::vector<std::string> stack; // newest first

    std::string ToJson() const;
    // Entries that are not texts are left out; a text that is no stack gives none.
    static std::optional<CommandStack> FromJson(std::string_view json);
};

class ConsoleGuiElement;

class ConsoleLinksHandler : public Platform::Component, public Platform::IPointerClickHandler {
public:
    std::string linkId;
    Platform::Ref<ConsoleGuiElement> console;

    void OnPointerClick(const Platform::PointerEventData& data) override;
};

class ConsoleGuiElement : public GuiElement {
public:
    static constexpr std::string_view GUI_NAME = "ConsoleGuiElement";
    static constexpr std::string_view INPUT_LABEL = "Input";
    static constexpr std::string_view LOG_NODE = "Log";
    static constexpr std::string_view DROPDOWN_NODE = "Dropdown";

    // How many logged lines the console keeps; older ones are dropped.
    int consoleLogCharsLimit = 64;
    // How many of the newest lines the log shows.
    int visibleLogLines = 14;
    // The face of the input line and the log: monospace, so typed commands and listings line up.
    GuiFontStyle fontStyle = GuiFontStyle::Monospace;
    CommandStack commandStack;
    int StackPos = -1;
    bool UseStackDropdown = false;
    std::string ConsoleLogs;

    bool IsOpen() const { return GetObject().ActiveInHierarchy(); }
    const std::string& InputText() const { return inputText; }
    void SetInputText(std::string text);
    // The drop-down's entries, in order; empty while it is hidden.
    const std::vector<std::string>& DropdownOptions() const { return dropdownOptions; }

    void CommandEnter();
    // True when a command ran. Taken by value: the line is often the input, which this clears.
    bool ApplyCommand(std::string line, bool focusText);
    void OnLinkClick(const std::string& linkId);
    void OnArrowUp();
    void OnArrowDown();
    void OpenStackDropDown();
    void SelectDropdownOption(std::size_t index);
    void ConsoleClear() { SetInputText({}); }
    void ConsoleClose();
    void Back() override;
    void SaveStack() const;
    void LoadStack();
    std::string ConsoleHelp() const;
    void MessageLog(const std::string& text, bool append);

    void Awake() override;
    void AfterEnter() override;
    void AfterLeave() override;
    void Update() override;
    ActionTable Actions() override;

private:
    void ShowStackEntry();
    void RefreshView(bool focusText);
    void ShowSuggestions();
    void ShowDropdown(std::vector<std::string> options, bool historyMode);
    void HideDropdown() { ShowDropdown({}, false); }
    void RebuildLog();
    void DropRowsBeyondTheRoom(Platform::Object& log, const std::vector<Platform::Label*>& labels) const;
    void ShowInput();
    std::string InputShown(const Platform::Label& label) const;
    void OpenKeyboard();
    Platform::Object* Node(std::string_view name);
    Platform::Label& AddRowLabel(Platform::Object& row, const std::string& text) const;
    void ApplyFontStyle(Platform::Label& label) const;

    std::string inputText;
    std::vector<std::string> dropdownOptions;
    bool keyboardOpen = false;
    Platform::Vector2 logRoom; // the log's size its rows were last fitted to
};

} // namespace Vog::Gui
