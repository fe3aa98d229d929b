#pragma once
// GenericMsgBox: the one reusable message dialog: a header, a body, an optional icon, a confirm button
// and an optional cancel button, filled by chained setters and then opened. Two layers: "Normal", and
// "WithImage" when an icon is given. How it was filled decides what Back does.

#include "framework/gui/GuiElement.h"

#include <string>
#include <string_view>

namespace Vog::Gui {

class GenericMsgBoxAbstract : public Dialog {
public:
    virtual void AfterSetOneLayer(const std::string& /*layerName*/) {}
};

class GenericMsgBox : public GenericMsgBoxAbstract {
public:
    static constexpr std::string_view IMAGE_LAYER = "WithImage";
    static constexpr std::string_view NORMAL = "Normal";
    static constexpr std::string_view NEXT = "Next";
    static constexpr std::string_view CANCEL = "Cancel";
    static constexpr std::string_view BODY = "Body";
    static constexpr std::string_view HEADER = "Header";

    bool hasImageLayer = true;
    std::string dialogTypePrefix = std::string(NORMAL);
    bool BackIsCancel = false;
    bool BackIsExit = false;
    bool BackIsAccept = false;

    GenericMsgBox& ClearContent(bool cancelButtonVisible);
    virtual GenericMsgBox& SetOneLayer(const std::string& layerName, bool cancelButtonVisible);
    // The art name of the icon; empty for none.
    GenericMsgBox& SetIcon(const std::string& sprite);
    GenericMsgBox& SetHeader(const std::string& header);
    GenericMsgBox& SetBody(const std::string& body);
    virtual GenericMsgBox& SetHeaderForLayer(const std::string& layerName, const std::string& header);
    virtual GenericMsgBox& SetBodyForLayer(const std::string& layerName, const std::string& body);
    GenericMsgBox& SetNext(Action next, const std::string& label);
    GenericMsgBox& SetCancel(Action cancel, const std::string& label);
    GenericMsgBox& ConfirmToClose(const std::string& closeBtnLabel);
    GenericMsgBox& ConfirmToClose(Action closeAction, const std::string& closeBtnLabel);
    GenericMsgBox& OpenBox();
    void Open() override { OpenBox(); }
    void Back() override;
    void BeforeEnter() override;

private:
    void ShowNode(const std::string& name, bool shown);
    void SetLayerText(const std::string& name, const std::string& text);
    std::vector<std::string> Layers() const;
};

} // namespace Vog::Gui
