/*
 * Shares named interface pieces, the children of this manager's object, among screens, dialogs and
 * popups. PrepareReusables has to fill the dictionary before ReactivateReusables can find a piece.
 * A screen only switches pieces on and off, while a dialog or popup borrows them: RefreshReusables
 * records each piece's parent and active flag, then moves it into a container, and
 * DectivateReusables puts it back. The records sit in a ReusableHolder on the borrower's object;
 * activeReusables lists the names that ShowActive turns on.
 */
#include "framework/gui/ReusablesManager.h"

#include "framework/gui/GuiManager.h"
#include "framework/gui/SafeArea.h"
#include "platform/services/Log.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Vog::Gui {
namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

TransformSnapshot::TransformSnapshot(Platform::Object& piece)
    : active(piece.ActiveSelf()), transform(&piece), parent(piece.Parent()) {}

void TransformSnapshot::Apply() const {
    if (transform) {
        transform->SetParent(parent.Get());
        transform->SetActive(active);
    }
}

bool ReusableHolder::Add(const std::string& name) {
    if (Has(name)) {
        return false;
    }
    reusables.push_back(name);
    return true;
}

bool ReusableHolder::Has(const std::string& name) const {
    return Contains(reusables, name);
}

void ReusableHolder::MakeSnapshot(const std::vector<GuiElement*>& pieces) {
    snapshotList.clear();
    for (GuiElement* piece : pieces) {
        snapshotList.emplace_back(piece->GetObject());
    }
}

// Snapshots of pieces that the current element has also borrowed are handed over first, so only
// the rest are put back here. The names returned are those of pieces that were inactive before
// they were borrowed.
std::vector<std::string> ReusableHolder::RevertReusables(GuiElement& context) {
    TryTransferSnapshots(context);
    std::vector<std::string> hiddenAgain;
    for (const TransformSnapshot& snapshot : snapshotList) {
        if (!snapshot.active && snapshot.transform) {
            hiddenAgain.push_back(snapshot.transform->Name());
        }
        snapshot.Apply();
    }
    snapshotList.clear();
    return hiddenAgain;
}

// True means that another element is current, even if no snapshot had to move.
bool ReusableHolder::TryTransferSnapshots(GuiElement& context) {
    Managers::GuiManager* gui = Managers::GuiManager::InstanceIfPresent();
    GuiElement* current = gui ? gui->GetCorrespondingCurrentItem(context) : nullptr;
    return current && current != &context && TransferSnapshots(*current);
}

// Say A borrows a piece from its home, B then borrows it from A's container, and A closes first.
// A's snapshot goes to the end of B's list. When B closes, its own snapshot puts the piece in A's
// container, and A's then takes it home.
bool ReusableHolder::TransferSnapshots(GuiElement& contextNew) {
    ReusableHolder& other = ReusablesManager::HolderOf(contextNew);
    const auto borrowedByBoth = [&other](const TransformSnapshot& mine) {
        return std::any_of(other.snapshotList.begin(), other.snapshotList.end(),
                           [&mine](const TransformSnapshot& theirs) { return theirs.transform == mine.transform; });
    };
    // The older snapshot keeps the piece's first place, so it travels on and is applied last.
    for (auto it = snapshotList.begin(); it != snapshotList.end();) {
        if (borrowedByBoth(*it)) {
            other.snapshotList.push_back(*it);
            // Removed from this list so that RevertReusables does not pull the piece away from the
            // element still using it.
            it = snapshotList.erase(it);
        } else {
            ++it;
        }
    }
    return true;
}

// The names are copied from the element only when the holder is created; later changes to the
// element's own list do not reach an existing holder.
ReusableHolder& ReusablesManager::HolderOf(GuiElement& element) {
    ReusableHolder* holder = element.GetObject().GetComponent<ReusableHolder>();
    if (!holder) {
        holder = &element.GetObject().AddComponent<ReusableHolder>();
        holder->reusables = element.reusables;
    }
    return *holder;
}

// Only direct children are found, so this has to run while the pieces are at home and not in a
// dialog or popup container. A child without a GuiElement is given one, since the dictionary
// stores elements.
void ReusablesManager::PrepareReusables() {
    allReusables.clear();
    for (std::size_t i = 0; i < GetObject().ChildCount(); ++i) {
        Platform::Object& child = GetObject().Child(i);
        GuiElement* element = child.GetComponent<GuiElement>();
        if (!element) {
            element = &child.AddComponent<GuiElement>();
        }
        if (!allReusables.emplace(child.Name(), element).second) {
            // Names are the keys: the first piece of a name wins.
            Platform::Log::Warning("ReusablesManager: duplicate reusable " + child.Name() + " - the first one is used");
        }
    }
}

GuiElement* ReusablesManager::TryGetReusableFromAllDict(const std::string& itemName) {
    const auto found = allReusables.find(itemName);
    if (found == allReusables.end() || !found->second) {
        Platform::Log::Warning("Missing reusable " + itemName + " @ allReusables dict");
        return nullptr;
    }
    return found->second.Get();
}

void ReusablesManager::ReactivateReusables(GuiElement& context) {
    // Checked before HolderOf, which would add a holder to every element that passes through. An
    // existing holder counts even when the element lists nothing, because names can be added to
    // the holder itself. A screen with neither leaves the active pieces as they are.
    if (context.reusables.empty() && !context.GetObject().GetComponent<ReusableHolder>()) {
        return;
    }
    ReusableHolder& holder = HolderOf(context);
    toActivateReusables.clear();
    for (const std::string& name : holder.reusables) {
        if (!Contains(blacklistedReusables, name)) {
            toActivateReusables.push_back(name);
        }
    }
    // Screens use the pieces where they are; dialogs and popups have them moved into their own
    // container. An element of another kind shows nothing.
    if (dynamic_cast<SingleScreen*>(&context)) {
        ReactivateScreenReusables();
    } else if (dynamic_cast<Dialog*>(&context)) {
        RefreshReusables(holder, GetDialogReusableContainer());
    } else if (dynamic_cast<Popup*>(&context)) {
        RefreshReusables(holder, GetPopupReusableContainer());
    }
}

// With A and B active and B and C wanted, A is hidden, B stays and C is shown by ShowActive.
void ReusablesManager::ReactivateScreenReusables() {
    for (const std::string& name : activeReusables) {
        if (!Contains(toActivateReusables, name)) {
            if (GuiElement* piece = TryGetReusableFromAllDict(name)) {
                piece->GetObject().SetActive(false);
            }
        }
    }
    activeReusables = toActivateReusables;
    toActivateReusables.clear();
    ShowActive();
}

void ReusablesManager::RefreshReusables(ReusableHolder& holder, Platform::Object& newParent) {
    std::vector<GuiElement*> pieces;
    for (const std::string& name : toActivateReusables) {
        if (GuiElement* piece = TryGetReusableFromAllDict(name)) {
            pieces.push_back(piece);
        }
    }
    // Has to come before the loop below, which changes both the parent and the active flag that
    // the snapshots record.
    holder.MakeSnapshot(pieces);
    for (GuiElement* piece : pieces) {
        piece->GetObject().SetParent(&newParent);
        piece->GetObject().SetActive(true);
    }
    // Names are added to the active list, not put in its place, so the pieces of the screen
    // underneath stay on show. The check keeps a name from being listed twice.
    for (const std::string& name : toActivateReusables) {
        if (!Contains(activeReusables, name)) {
            activeReusables.push_back(name);
        }
    }
    toActivateReusables.clear();
    ShowActive();
}

// Button states are reset on every active piece, including those that were already showing.
void ReusablesManager::ShowActive() {
    for (const std::string& name : activeReusables) {
        if (GuiElement* piece = TryGetReusableFromAllDict(name)) {
            piece->GetObject().SetActive(true);
            piece->ResetAllButtonsState();
        }
    }
}

void ReusablesManager::DectivateReusables(GuiElement& guiElement) {
    ReusableHolder* holder = guiElement.GetObject().GetComponent<ReusableHolder>();
    if (!holder) {
        return;
    }
    // If the screen showed A and a dialog borrowed A and B, closing the dialog drops only B from
    // the active list; A was active before and stays listed.
    for (const std::string& name : holder->RevertReusables(guiElement)) {
        std::erase(activeReusables, name);
    }
}

// Hides the pieces wherever they are; parents and snapshots are left untouched.
void ReusablesManager::DisableReusables() {
    for (auto& [name, piece] : allReusables) {
        if (piece) {
            piece->GetObject().SetActive(false);
        }
    }
    activeReusables.clear();
}

// The blacklist is read when ReactivateReusables gathers names, so a piece already on show stays
// until then.
void ReusablesManager::AddReusableToBlacklist(const std::string& name) {
    if (!Contains(blacklistedReusables, name)) {
        blacklistedReusables.push_back(name);
    }
}

Platform::Object& ReusablesManager::MakeObject(Platform::Object& parent) {
    Platform::Object& container = Platform::CreateObject(parent.Name() + ".Reusables", &parent);
    Platform::RectTransform::Of(container).Stretch();
    container.AddComponent<SafeAreaUser>();
    container.AddComponent<GuiElement>();
    return container;
}

// Made on first use and then kept. Without a GUI manager or its popups container it goes under
// this manager's own object, and it stays there even if the other parent appears later.
Platform::Object& ReusablesManager::GetPopupReusableContainer() {
    if (!popupReusableContainer) {
        Managers::GuiManager* gui = Managers::GuiManager::InstanceIfPresent();
        popupReusableContainer = &MakeObject(gui && gui->PopupsContainer() ? *gui->PopupsContainer() : GetObject());
    }
    return *popupReusableContainer;
}

Platform::Object& ReusablesManager::GetDialogReusableContainer() {
    if (!dialogReusableContainer) {
        Managers::GuiManager* gui = Managers::GuiManager::InstanceIfPresent();
        dialogReusableContainer = &MakeObject(gui && gui->DialogsContainer() ? *gui->DialogsContainer() : GetObject());
    }
    return *dialogReusableContainer;
}

} // namespace Vog::Gui
