/*
 * Turns a JSON layout into a tree of live objects and collects the problems it meets instead of
 * stopping at them. BuildNode works from the root down: it takes in includes, creates the object
 * asleep, sets its rect and transform, runs the component factories, then builds the children.
 * Factories read their settings through LayoutProps, which notes the keys asked for so that Done
 * can report the rest. Whatever needs other nodes is queued with AfterBuild and run by Build once
 * the tree stands, before the root is woken.
 */
#include "framework/gui/GuiLayoutLoader.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/Color.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Vog::Gui {
namespace {

using Platform::Json;

// Includes taking in includes: deeper than this is a loop.
constexpr int MAX_DEPTH = 16;

// Takes exactly two numbers: [0.5, 0.2] gives {0.5, 0.2}, while [1], [1, 2, 3] and [1, "2"] give
// none, and the caller words the error.
std::optional<Platform::Vector2> Vector2Of(const Json& value) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        return std::nullopt;
    }
    return Platform::Vector2{value[0].get<float>(), value[1].get<float>()};
}

} // namespace

// ---- properties -------------------------------------------------------------------------------

LayoutProps::LayoutProps(const Json& json, GuiLayoutLoader& loader, std::string where)
    : json(json), loader(loader), where(std::move(where)) {}

// The key is noted before the lookup, which is what keeps Done from calling it unknown, so nested
// shapes have to be fetched through here too. The pointer leads into the layout's JSON and is good
// only while that JSON lives.
const Json* LayoutProps::Raw(std::string_view key) {
    read.emplace_back(key);
    const auto found = json.find(std::string(key));
    return found == json.end() ? nullptr : &*found;
}

void LayoutProps::Fail(std::string_view key, const std::string& what) {
    loader.Error(where + "." + std::string(key), what);
}

// A missing or ill-typed name ends here, the latter already reported by Read. Otherwise the lookup
// waits for the whole tree, since the node may be a child or a later sibling that is not built
// yet.
void LayoutProps::ResolveNode(std::string_view key, Platform::Object& self,
                              std::function<void(Platform::Object&)> apply) {
    std::string name;
    if (!Read(key, name)) {
        return;
    }
    // Runs after this LayoutProps is gone, so the key and the name are copied and the loader is
    // bound directly rather than through this. The object and the loader are held by reference and
    // must still exist when Build runs its fixups.
    loader.AfterBuild([&self, name, key = std::string(key), apply = std::move(apply), &loader = loader](
                          Platform::Object& root) {
        if (Platform::Object* node = GuiLayoutLoader::FindInLayout(root, self, name)) {
            apply(*node);
        } else {
            loader.Error(self.Name() + "." + key, "no node named " + name + " in the layout");
        }
    });
}

// Shared by the single-value readers. False means absent or of the wrong type, and out is then
// untouched, so a caller can put its default there beforehand.
template <class T> bool LayoutProps::ReadValue(std::string_view key, T& out, const char* expected) {
    const Json* value = Raw(key);
    if (!value) {
        return false;
    }
    // Types are matched strictly, without conversion: 1 is no bool and 2.0 is no int, but a float
    // accepts 2 as well as 2.5.
    const bool fits = std::is_same_v<T, bool> ? value->is_boolean()
                      : std::is_same_v<T, std::string> ? value->is_string()
                      : std::is_same_v<T, int> ? value->is_number_integer()
                                              : value->is_number();
    if (!fits) {
        Fail(key, std::string("expected ") + expected + ", got " + value->dump());
        return false;
    }
    out = value->get<T>();
    return true;
}

bool LayoutProps::Read(std::string_view key, bool& out) {
    return ReadValue(key, out, "true or false");
}

bool LayoutProps::Read(std::string_view key, float& out) {
    return ReadValue(key, out, "a number");
}

bool LayoutProps::Read(std::string_view key, int& out) {
    return ReadValue(key, out, "a whole number");
}

bool LayoutProps::Read(std::string_view key, std::string& out) {
    return ReadValue(key, out, "a text");
}

bool LayoutProps::Read(std::string_view key, std::vector<std::string>& out) {
    const Json* value = Raw(key);
    if (!value) {
        return false;
    }
    // An empty list passes, as all_of holds for no elements, and it then empties out.
    const bool texts = value->is_array() && std::all_of(value->begin(), value->end(), [](const Json& e) {
                           return e.is_string();
                       });
    if (!texts) {
        Fail(key, "expected a list of texts, got " + value->dump());
        return false;
    }
    out = value->get<std::vector<std::string>>();
    return true;
}

bool LayoutProps::Read(std::string_view key, Platform::Vector2& out) {
    const Json* value = Raw(key);
    if (!value) {
        return false;
    }
    const auto vector = Vector2Of(*value);
    if (!vector) {
        Fail(key, "expected [x, y], got " + value->dump());
        return false;
    }
    out = *vector;
    return true;
}

// The text reader deals with a missing key or a value that is not a text; what is left to report
// here is a text that is no colour.
bool LayoutProps::Read(std::string_view key, Platform::Color& out) {
    std::string hex;
    if (!Read(key, hex)) {
        return false;
    }
    const auto color = Platform::Color::FromHex(hex);
    if (!color) {
        Fail(key, "expected a colour like \"#ffcc00\" or \"#ffcc0080\", got \"" + hex + "\"");
        return false;
    }
    out = *color;
    return true;
}

// Call it after the last read, as a key read later would already have been reported. "type" is let
// through because AddComponents takes it from the JSON itself, without a Read.
void LayoutProps::Done() {
    for (const auto& [key, value] : json.items()) {
        if (key != "type" && std::find(read.begin(), read.end(), key) == read.end()) {
            Fail(key, "unknown property");
        }
    }
}

// ---- the registry -----------------------------------------------------------------------------

void GuiComponentRegistry::Register(std::string type, Factory factory, std::vector<std::string> requiredChildren) {
    // Registering a type again replaces its earlier entry, required children included.
    factories[std::move(type)] = Entry{std::move(factory), std::move(requiredChildren)};
}

// ---- the loader -------------------------------------------------------------------------------

void GuiLayoutLoader::Error(const std::string& where, const std::string& what) {
    // Messages gather over the loader's whole life; neither Load nor Build empties the list.
    const std::string message = file + ": " + where + ": " + what;
    errors.push_back(message);
    Platform::Log::Error(message);
}

// A file without text yields none silently, leaving the message to the caller, which knows whether
// a layout or an include was wanted. Text that does not hold a JSON object is reported here.
std::optional<Json> GuiLayoutLoader::ReadLayout(std::string_view name) {
    const std::string path = "gui/" + std::string(name);
    const auto text = Platform::Resources::LoadText(path);
    if (!text) {
        return std::nullopt;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // line tests.
    Json parsed = Json::parse(*text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Error("(file)", "not a JSON object");
        return std::nullopt;
    }
    return parsed;
}

Platform::Object* GuiLayoutLoader::Load(std::string_view name, Platform::Object& parent) {
    // Set before reading, because Error puts it in front of the messages ReadLayout may raise.
    file = "gui/" + std::string(name) + ".json";
    const auto layout = ReadLayout(name);
    if (!layout) {
        if (errors.empty()) {
            Error("(file)", "no such layout");
        }
        return nullptr;
    }
    return Build(*layout, file, parent);
}

Platform::Object* GuiLayoutLoader::Build(const Json& layout, const std::string& fileName, Platform::Object& parent) {
    file = fileName;
    // Work queued before this call is dropped, so AfterBuild has to be called while the tree is
    // being built, as the factories do.
    fixups.clear();
    Platform::Object* root = BuildNode(layout, parent, "", 0);
    if (root) {
        // Nodes name each other before anything wakes, as references in a loaded scene are set
        // before its components wake: a swapper's container or a button's content is known at Awake.
        for (const auto& fixup : fixups) {
            // Fixups run in the order they were queued. One must not call AfterBuild itself, since
            // growing the vector would invalidate this loop.
            fixup(*root);
        }
        root->SetActive(rootActive);
    }
    fixups.clear();
    return root;
}

// Builds one node and what hangs below it; none means the node was reported and left out, while
// its siblings are still built. The path is empty for the root alone, and that is how the root is
// recognised further down.
Platform::Object* GuiLayoutLoader::BuildNode(const Json& node, Platform::Object& parent, const std::string& path,
                                            int depth) {
    if (!node.is_object()) {
        Error(path.empty() ? "(root)" : path, "a node is a JSON object, got " + node.dump());
        return nullptr;
    }
    if (const auto include = node.find("include"); include != node.end()) {
        // The depth counts includes, not children: a child is built at its parent's depth and an
        // included piece at one more. A layout that includes itself is thus cut off at depth 16,
        // while deep trees of plain children are not limited.
        if (!include->is_string() || depth >= MAX_DEPTH) {
            Error(path + "/include", depth >= MAX_DEPTH ? "includes nest too deep (a loop?)" : "expected a layout name");
            return nullptr;
        }
        const auto piece = ReadLayout(include->get<std::string>());
        if (!piece) {
            Error(path + "/include", "no layout gui/" + include->get<std::string>() + ".json");
            return nullptr;
        }
        Json merged = *piece;
        // The including node may rename or move the piece.
        for (const char* key : {"name", "rect", "active"}) {
            if (node.contains(key)) {
                merged[key] = node[key];
            }
        }
        // The path stays the same, as the piece stands in the including node's place. If the piece
        // is itself an include, the merged name, rect and active are handed on, so the outermost
        // ones win.
        return BuildNode(merged, parent, path, depth + 1);
    }
    const auto name = node.find("name");
    if (name == node.end() || !name->is_string() || name->get<std::string>().empty()) {
        // Without a name of its own the node is reported under its parent's path.
        Error(path.empty() ? "(root)" : path, "a node needs a \"name\"");
        return nullptr;
    }
    const std::string nodePath = path.empty() ? name->get<std::string>() : path + "/" + name->get<std::string>();
    Platform::Object& object = Platform::CreateObject(name->get<std::string>(), &parent);
    // Built asleep: components wake once their children stand, as they would in a loaded scene.
    object.SetActive(false);
    ApplyRect(node, object, nodePath);
    ApplyTransform(node, object, nodePath);
    AddComponents(node, object, nodePath);
    // The list is a copy that lives until this loop ends. Pointers that Raw gave out for a child's
    // properties are therefore gone when the fixups run, and queued work must copy what it needs.
    for (const Json& child : node.value("children", Json::array())) {
        BuildNode(child, object, nodePath, depth);
    }
    // "include" is not among the known fields because a node that has one returned above.
    for (const auto& [key, value] : node.items()) {
        static const std::vector<std::string> known{"name",     "rect",     "components", "children",
                                                    "active",   "position", "scale",      "rotation"};
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            Error(nodePath + "." + key, "unknown field");
        }
    }
    const auto active = node.find("active");
    // A value that is not a boolean counts as active; ApplyTransform has already reported it.
    const bool shown = active == node.end() || !active->is_boolean() || active->get<bool>();
    // The root wakes the whole tree, once its nodes have been resolved.
    path.empty() ? void(rootActive = shown) : object.SetActive(shown);
    return &object;
}

void GuiLayoutLoader::ApplyRect(const Json& node, Platform::Object& object, const std::string& path) {
    Platform::RectTransform& rect = Platform::RectTransform::Of(object);
    const auto found = node.find("rect");
    if (found == node.end()) {
        return;
    }
    LayoutProps props(*found, *this, path + ".rect");
    // [0.5, 0.2] pins both anchors to that point and keeps the size; [0, 0, 1, 1] spans from
    // corner to corner and sets the size to zero.
    if (const Json* anchors = props.Raw("anchors")) {
        const bool point = anchors->is_array() && anchors->size() == 2;
        const bool area = anchors->is_array() && anchors->size() == 4;
        if ((point || area) && std::all_of(anchors->begin(), anchors->end(), [](const Json& a) { return a.is_number(); })) {
            rect.anchorMin = {(*anchors)[0].get<float>(), (*anchors)[1].get<float>()};
            rect.anchorMax = point ? rect.anchorMin : Platform::Vector2{(*anchors)[2].get<float>(), (*anchors)[3].get<float>()};
            // An area fills its anchors unless a size says otherwise.
            rect.sizeDelta = point ? rect.sizeDelta : Platform::Vector2{};
        } else {
            props.Fail("anchors", "expected [x, y] or [xMin, yMin, xMax, yMax], got " + anchors->dump());
        }
    }
    props.Read("pivot", rect.pivot);
    props.Read("pos", rect.anchoredPosition);
    // Has to come after the anchors, which may just have zeroed the size that a given "size" is
    // meant to set.
    props.Read("size", rect.sizeDelta);
    props.Done();
}

void GuiLayoutLoader::ApplyTransform(const Json& node, Platform::Object& object, const std::string& path) {
    // Runs apply on the field if it is there and reports the value when apply returns false; an
    // absent field leaves the object as created.
    const auto check = [&](const char* key, auto apply) {
        const auto found = node.find(key);
        if (found == node.end()) {
            return;
        }
        if (!apply(*found)) {
            Error(path + "." + key, "bad value " + found->dump());
        }
    };
    check("position", [&](const Json& v) {
        const auto p = Vector2Of(v);
        if (p) {
            object.transform.localPosition = Platform::Vector3(*p);
        }
        return p.has_value();
    });
    check("scale", [&](const Json& v) {
        const auto s = Vector2Of(v);
        if (s) {
            object.transform.localScale = {s->x, s->y, 1};
        }
        return s.has_value();
    });
    check("rotation", [&](const Json& v) {
        if (v.is_number()) {
            object.transform.localRotation = v.get<float>();
        }
        return v.is_number();
    });
    // Checked here for its type alone; BuildNode applies it at its end.
    check("active", [](const Json& v) { return v.is_boolean(); });
}

void GuiLayoutLoader::AddComponents(const Json& node, Platform::Object& object, const std::string& path) {
    const auto found = node.find("components");
    if (found == node.end()) {
        return;
    }
    if (!found->is_array()) {
        Error(path + ".components", "expected a list of components");
        return;
    }
    for (const Json& component : *found) {
        // An entry that is no object, or has no type, ends up with an empty name and gets the
        // message about the missing type below.
        const std::string type = component.is_object() ? component.value("type", std::string()) : std::string();
        const auto entry = registry.factories.find(type);
        if (entry == registry.factories.end()) {
            Error(path + ".components", type.empty() ? "a component needs a \"type\"" : "unknown component " + type);
            continue;
        }
        LayoutProps props(component, *this, path + ": " + type);
        // The props live for this one turn of the loop. A factory reads its keys during the call
        // and must not keep a reference to them for later work.
        entry->second.factory(object, props);
        props.Done();
        CheckRequiredChildren(object, type, path);
    }
}

void GuiLayoutLoader::CheckRequiredChildren(Platform::Object& object, const std::string& type, const std::string& path) {
    // The entry exists, as AddComponents has just found the same type.
    const auto& required = registry.factories.find(type)->second.requiredChildren;
    if (required.empty()) {
        return;
    }
    // Children are built after the components: check once the whole tree stands.
    AfterBuild([this, &object, type, path, required](Platform::Object& root) {
        for (const std::string& child : required) {
            if (!FindInLayout(root, object, child)) {
                Error(path + ": " + type, "missing required child " + child);
            }
        }
    });
}

// The component's own branch is searched before the whole layout, so when a piece is included
// several times, each copy finds its own "Label" rather than the first one in the tree.
Platform::Object* GuiLayoutLoader::FindInLayout(Platform::Object& root, Platform::Object& self, std::string_view name) {
    if (name == ".") {
        return &self;
    }
    Platform::Object* found = nullptr;
    self.VisitHierarchy(true, [&](const Platform::Object& object) {
        if (object.Name() == name) {
            found = const_cast<Platform::Object*>(&object);
        }
        return found == nullptr;
    });
    if (!found) {
        root.VisitHierarchy(true, [&](const Platform::Object& object) {
            if (object.Name() == name) {
                found = const_cast<Platform::Object*>(&object);
            }
            return found == nullptr;
        });
    }
    return found;
}

} // namespace Vog::Gui
