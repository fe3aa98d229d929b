#pragma once
// ReusablesManager: GUI pieces several elements show (a currency bar, a close button...) exist once,
// as children of the manager's node. An element lists in `reusables` the pieces it wants; when it starts
// opening the manager shows exactly those, and for a popup or dialog lifts them into a container above
// it, remembering where they came from (ReusableHolder's snapshots), so they go back when it closes.

#include "framework/gui/GuiElement.h"
#include "framework/managers/Manager.h"

#include <map>
#include <string>
#include <vector>

namespace Vog::Gui {

// Where a lifted piece came from, and whether it was shown there.
struct TransformSnapshot {
    bool active = false;
    Platform::Ref<Platform::Object> transform;
    Platform::Ref<Platform::Object> parent;

    explicit TransformSnapshot(Platform::Object& piece);
    void Apply() const;
};

class ReusableHolder : public Managers::ComponentWrapper {
public:
    std::vector<std::string> reusables;
    std::vector<TransformSnapshot> snapshotList;

    bool NotEmpty() const { return !reusables.empty(); }
    bool Add(const std::string& name);
    bool Has(const std::string& name) const;
    void MakeSnapshot(const std::vector<GuiElement*>& pieces);
    std::vector<std::string> RevertReusables(GuiElement& context);
    bool TryTransferSnapshots(GuiElement& context);
    bool TransferSnapshots(GuiElement& contextNew);
};

class ReusablesManager : public Managers::Manager<ReusablesManager> {
public:
    static constexpr std::string_view TYPE_NAME = "Vog::Gui::ReusablesManager";

    std::vector<std::string> activeReusables;
    std::vector<std::string> blacklistedReusables;

    void PrepareReusables();
    void ReactivateReusables(GuiElement& context);
    void DectivateReusables(GuiElement& guiElement);
    GuiElement* GetReusable(const std::string& name) { return TryGetReusableFromAllDict(name); }
    GuiElement* TryGetReusableFromAllDict(const std::string& itemName);
    void DisableReusables();
    void AddReusableToBlacklist(const std::string& name);
    void RemoveReusableFromBlacklist(const std::string& name) { std::erase(blacklistedReusables, name); }
    Platform::Object& GetPopupReusableContainer();
    Platform::Object& GetDialogReusableContainer();
    // The holder an element keeps its wishes and snapshots in; made for it on first use.
    static ReusableHolder& HolderOf(GuiElement& element);

private:
    void ReactivateScreenReusables();
    void RefreshReusables(ReusableHolder& holder, Platform::Object& newParent);
    void ShowActive();
    Platform::Object& MakeObject(Platform::Object& parent);

    std::map<std::string, Platform::Ref<GuiElement>> allReusables;
    std::vector<std::string> toActivateReusables;
    Platform::Ref<Platform::Object> popupReusableContainer;
    Platform::Ref<Platform::Object> dialogReusableContainer;
};

} // namespace Vog::Gui
