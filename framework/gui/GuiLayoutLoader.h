#pragma once
// GuiLayoutLoader: builds an interface tree from a layout of content/gui/ (a tree of named objects,
// each with its rect, transform, components and their properties; {"include": "Piece"} takes in another
// layout). Component types are made through a GuiComponentRegistry by name. A problem names the file,
// the node and the field ("gui/Pause.json: Popup.Pause/VogButton.Resume: VogButton.onClick: no action
// 'Resme'"), and the loader goes on with the rest.
//
//   {"name": "VogButton.Play", "rect": {"anchors": [0.5, 0.2], "size": [360, 104]},
//    "components": [{"type": "Image", "sprite": "button"}, {"type": "VogButton", "onClick": "Next"}],
//    "children": [{"include": "ButtonLabel"}]}

#include "platform/services/EnumNames.h"
#include "platform/services/Json.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {
class Object;
struct Color;
struct Vector2;
} // namespace Platform

namespace Vog::Gui {

class GuiLayoutLoader;

// One component's properties as a layout gives them: read by name, each read checked, and whatever
// was never read reported as unknown when the component is done.
class LayoutProps {
public:
    LayoutProps(const Platform::Json& json, GuiLayoutLoader& loader, std::string where);

    bool Read(std::string_view key, bool& out);
    bool Read(std::string_view key, float& out);
    bool Read(std::string_view key, int& out);
    bool Read(std::string_view key, std::string& out);
    bool Read(std::string_view key, std::vector<std::string>& out);
    bool Read(std::string_view key, Platform::Vector2& out);
    bool Read(std::string_view key, Platform::Color& out);
    template <class E> bool ReadEnum(std::string_view key, E& out);
    // The raw value, for nested shapes; none when absent.
    const Platform::Json* Raw(std::string_view key);
    void Fail(std::string_view key, const std::string& what);
    // Reads a node name and, once the whole layout stands, hands that node over; a name the layout
    // lacks is the layout's error.
    void ResolveNode(std::string_view key, Platform::Object& self, std::function<void(Platform::Object&)> apply);
    GuiLayoutLoader& Loader() { return loader; }
    // Reports every key no reader asked for.
    void Done();

private:
    template <class T> bool ReadValue(std::string_view key, T& out, const char* expected);

    const Platform::Json& json;
    GuiLayoutLoader& loader;
    std::string where;
    std::vector<std::string> read;
};

class GuiComponentRegistry {
public:
    using Factory = std::function<void(Platform::Object&, LayoutProps&)>;

    void Register(std::string type, Factory factory, std::vector<std::string> requiredChildren = {});
    bool Has(std::string_view type) const { return factories.find(type) != factories.end(); }
    // Every component the framework's interface knows.
    static GuiComponentRegistry& Default();

private:
    friend class GuiLayoutLoader;
    struct Entry {
        Factory factory;
        std::vector<std::string> requiredChildren;
    };
    std::map<std::string, Entry, std::less<>> factories;
};

class GuiLayoutLoader {
public:
    explicit GuiLayoutLoader(const GuiComponentRegistry& registry) : registry(registry) {}

    // Builds "gui/<name>" under `parent`; none (with the reason logged) when the file is unusable.
    Platform::Object* Load(std::string_view name, Platform::Object& parent);
    // The same from a tree already read; `file` names it in messages.
    Platform::Object* Build(const Platform::Json& layout, const std::string& file, Platform::Object& parent);

    // Work that needs the whole tree (names of other nodes): run once the layout is built.
    void AfterBuild(std::function<void(Platform::Object& root)> fixup) { fixups.push_back(std::move(fixup)); }
    // Finds a node of the layout by name ("." is the component's own object).
    static Platform::Object* FindInLayout(Platform::Object& root, Platform::Object& self, std::string_view name);
    void Error(const std::string& where, const std::string& what);
    const std::vector<std::string>& Errors() const { return errors; }

private:
    Platform::Object* BuildNode(const Platform::Json& node, Platform::Object& parent, const std::string& path, int depth);
    void ApplyRect(const Platform::Json& node, Platform::Object& object, const std::string& path);
    void ApplyTransform(const Platform::Json& node, Platform::Object& object, const std::string& path);
    void AddComponents(const Platform::Json& node, Platform::Object& object, const std::string& path);
    void CheckRequiredChildren(Platform::Object& object, const std::string& type, const std::string& path);
    std::optional<Platform::Json> ReadLayout(std::string_view name);

    const GuiComponentRegistry& registry;
    std::string file;
    std::vector<std::function<void(Platform::Object&)>> fixups;
    std::vector<std::string> errors;
    bool rootActive = true;
};

class GuiElement;
// The properties every element kind takes (screen, popup and dialog ones by the element's kind), for
// element types registered outside the framework.
void ReadElementProperties(GuiElement& element, LayoutProps& props);

template <class E> bool LayoutProps::ReadEnum(std::string_view key, E& out) {
    std::string name;
    if (!Read(key, name)) {
        return false;
    }
    if (const auto parsed = Platform::EnumNames<E>::Parse(name)) {
        out = *parsed;
        return true;
    }
    Fail(key, "unknown value '" + name + "'");
    return false;
}

} // namespace Vog::Gui
