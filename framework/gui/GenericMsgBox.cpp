/*
 * Fills one dialog by writing the same header, body and button texts into each layer it has, so
 * the icon may be chosen at any point of the chain. Node names are a layer name plus a part name,
 * such as "Normal" and "Body" giving "NormalBody". ClearContent comes first, because it wipes the
 * last user's texts, actions and Back flags; the setters follow, and OpenBox hands the dialog to
 * the manager. BeforeEnter then shows the layer picked by the icon choice.
 */
#include "framework/gui/GenericMsgBox.h"

#include "framework/gui/GuiManager.h"
#include "framework/gui/TextApplier.h"
#include "framework/gui/VogButton.h"
#include "framework/managers/I18n.h"
#include "platform/ui/Image.h"

#include <utility>

namespace Vog::Gui {
namespace {

std::string Translated(const std::string& text) {
    // Empty text skips the translator, so clearing a label stays a plain clear.
    return text.empty() ? text : Managers::I18n::Instance().Translate(text);
}

} // namespace

std::vector<std::string> GenericMsgBox::Layers() const {
    std::vector<std::string> layers{std::string(NORMAL)};
    if (hasImageLayer) {
        layers.emplace_back(IMAGE_LAYER);
    }
    return layers;
}

void GenericMsgBox::ShowNode(const std::string& name, bool shown) {
    if (Platform::Object* node = GetNode(name)) {
        node->SetActive(shown);
    }
}

void GenericMsgBox::SetLayerText(const std::string& name, const std::string& text) {
    if (TextApplier* applier = GetElemByName<TextApplier>(name)) {
        applier->SetText(text);
    }
}

GenericMsgBox& GenericMsgBox::ClearContent(bool cancelButtonVisible) {
    for (const std::string& layer : Layers()) {
        SetOneLayer(layer, cancelButtonVisible);
    }
    SetIcon({});
    SetNext({}, "{Ok}");
    SetCancel({}, "{Cancel}");
    // Back is decided afresh by what the next user fills in.
    BackIsAccept = false;
    appearanceAnimsObject = GetNode(dialogTypePrefix);
    return *this;
}

GenericMsgBox& GenericMsgBox::SetOneLayer(const std::string& layerName, bool cancelButtonVisible) {
    // The layer stays hidden until BeforeEnter picks one; its header and body stay hidden until a
    // setter gives them text, so an unused one leaves no empty node showing.
    ShowNode(layerName, false);
    for (std::string_view part : {HEADER, BODY, NEXT, CANCEL}) {
        SetLayerText(layerName + std::string(part), {});
    }
    for (std::string_view part : {HEADER, BODY}) {
        ShowNode(layerName + std::string(part), false);
    }
    ActivateElement<VogButton>(layerName + std::string(NEXT), true);
    ActivateElement<VogButton>(layerName + std::string(CANCEL), cancelButtonVisible);
    BackIsExit = true;
    AfterSetOneLayer(layerName);
    return *this;
}

GenericMsgBox& GenericMsgBox::SetIcon(const std::string& sprite) {
    Platform::Image* icon = hasImageLayer ? GetElemByName<Platform::Image>(IMAGE_LAYER) : nullptr;
    if (!sprite.empty() && hasImageLayer) {
        dialogTypePrefix = std::string(IMAGE_LAYER);
        if (icon) {
            icon->sprite = sprite;
            icon->GetObject().SetActive(true);
        }
    } else {
        // With no icon, or in a box without the image layer, the plain layer is used.
        dialogTypePrefix = std::string(NORMAL);
    }
    return *this;
}

GenericMsgBox& GenericMsgBox::SetHeader(const std::string& header) {
    const std::string text = Translated(header);
    for (const std::string& layer : Layers()) {
        SetHeaderForLayer(layer, text);
    }
    return *this;
}

GenericMsgBox& GenericMsgBox::SetBody(const std::string& body) {
    const std::string text = Translated(body);
    for (const std::string& layer : Layers()) {
        SetBodyForLayer(layer, text);
    }
    return *this;
}

GenericMsgBox& GenericMsgBox::SetHeaderForLayer(const std::string& layerName, const std::string& header) {
    // Empty text changes nothing: a header already shown stays as it is.
    if (!header.empty()) {
        ShowNode(layerName + std::string(HEADER), true);
        SetLayerText(layerName + std::string(HEADER), header);
    }
    return *this;
}

GenericMsgBox& GenericMsgBox::SetBodyForLayer(const std::string& layerName, const std::string& body) {
    if (!body.empty()) {
        ShowNode(layerName + std::string(BODY), true);
        SetLayerText(layerName + std::string(BODY), body);
    }
    return *this;
}

GenericMsgBox& GenericMsgBox::SetNext(Action next, const std::string& label) {
    nextAction = std::move(next);
    for (const std::string& layer : Layers()) {
        SetLayerText(layer + std::string(NEXT), Translated(label));
    }
    return *this;
}

GenericMsgBox& GenericMsgBox::SetCancel(Action cancel, const std::string& label) {
    // Tested before the move, which leaves the old function in an unspecified state.
    BackIsCancel = static_cast<bool>(cancel);
    cancelAction = std::move(cancel);
    for (const std::string& layer : Layers()) {
        SetLayerText(layer + std::string(CANCEL), Translated(label));
    }
    return *this;
}

GenericMsgBox& GenericMsgBox::ConfirmToClose(const std::string& closeBtnLabel) {
    BackIsExit = true;
    return SetNext([this] { Close(); }, closeBtnLabel);
}

GenericMsgBox& GenericMsgBox::ConfirmToClose(Action closeAction, const std::string& closeBtnLabel) {
    // Back now acts as the confirm button, so closeAction also runs on that way out, unless a
    // cancel action is set.
    BackIsAccept = true;
    return SetNext([this, closeAction = std::move(closeAction)] { Close(closeAction); }, closeBtnLabel);
}

GenericMsgBox& GenericMsgBox::OpenBox() {
    // Without a GuiManager nothing opens, yet the chain still returns normally.
    if (Managers::GuiManager* gui = Managers::GuiManager::InstanceIfPresent()) {
        gui->OpenDialog(*this, false);
    }
    return *this;
}

void GenericMsgBox::Back() {
    // Cancel wins over accept, and accept over a plain exit. ClearContent leaves just the exit
    // flag on, so a box with no cancel action and a plain confirm closes on Back.
    if (BackIsCancel) {
        Cancel();
    } else if (BackIsAccept) {
        Next();
    } else if (BackIsExit) {
        Close();
    }
}

void GenericMsgBox::BeforeEnter() {
    ShowNode(std::string(NORMAL), dialogTypePrefix == NORMAL);
    if (hasImageLayer) {
        ShowNode(std::string(IMAGE_LAYER), dialogTypePrefix == IMAGE_LAYER);
    }
}

} // namespace Vog::Gui
