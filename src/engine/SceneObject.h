#pragma once

#include "base/Ref.h"
#include "base/Signal.h"
#include "base/Vec2.h"
#include "engine/AssetBundle.h"
#include "engine/Color.h"

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class QMetaMethod;
class QQuickItem;

namespace Pipstone {

class Component;
class Scene;

/// A template lacks an object or a field that code binds, or cannot be loaded.
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The planes of the canvas, from back to front.
enum class CanvasLayer { Background, Screens, Panels, Overlay };

enum class Placement { KeepLocal, KeepOnCanvas };

using FieldValue = std::variant<bool, int, float, std::string, Color>;

/// One item of the scene, and the components that give it behaviour.
///
/// Positions are those of the item's centre, in canvas units: x grows to the right and y downwards, and positive
/// angles turn clockwise.
class SceneObject final : public virtual Referable {
public:
    /// An empty object. Without a parent it lies in the background layer.
    static Ref<SceneObject> Create(std::string_view name, Ref<SceneObject> parent = {});

    /// Builds a template with the components that its items name in their `components` lists. All are constructed
    /// before any is created, and they are created in document order. Throws `TemplateError`.
    static Ref<SceneObject> Instantiate(const Asset& source, Ref<SceneObject> parent = {});

    /// Like `Instantiate`, but only constructs the components: that alone proves every binding.
    static void Verify(const Asset& source);

    /// The parent of everything in one plane. It has the size of the canvas.
    static Ref<SceneObject> Layer(CanvasLayer layer);

    ~SceneObject() override;

    /// Ends the object and all below it now. The memory goes at the end of the frame.
    void Destroy();
    /// Lets an object that lies directly in a layer outlive its scene.
    void KeepAcrossScenes() { m_Persistent = true; }

    std::string Name() const;
    void SetName(std::string_view name);

    /// Whether the object and all above it are shown. Its components are enabled only then.
    bool IsActive() const;
    void SetActive(bool active);

    Ref<SceneObject> Parent() const;
    /// Makes the object the parent's last child.
    void SetParent(Ref<SceneObject> parent, Placement placement = Placement::KeepLocal);
    std::vector<Ref<SceneObject>> Children() const;
    /// This object or the nearest below it with the name. Throws `TemplateError` when there is none.
    Ref<SceneObject> Find(std::string_view name);
    Ref<SceneObject> TryFind(std::string_view name);

    /// In the parent, from its top left corner.
    Vec2 Position() const;
    void SetPosition(Vec2 position);
    Vec2 CanvasPosition() const;
    void SetCanvasPosition(Vec2 position);
    Vec2 Size() const;
    /// Keeps the top left corner.
    void SetSize(Vec2 size);
    /// The size of the upright box around the object as it is drawn.
    Vec2 CanvasSize() const;
    bool Contains(Vec2 canvasPoint) const;

    float Scale() const;
    void SetScale(float scale);
    float Rotation() const;
    void SetRotation(float degrees);
    float Opacity() const;
    void SetOpacity(float opacity);
    /// Among siblings, a higher order is drawn on top.
    int SortingOrder() const;
    void SetSortingOrder(int order);
    /// Whether the object and all below it take input. Input passes through them when they do not.
    void SetInteractable(bool interactable);

    /// Reads a property that the template declares: bool, int, float, std::string, Color, Vec2, Ref<SceneObject>, or
    /// a vector of ints or texts. Throws `TemplateError` when it is missing.
    template <class T>
    T Field(std::string_view name) const;
    void SetField(std::string_view name, const FieldValue& value);
    bool HasField(std::string_view name) const;

    /// Calls a function of the template, or raises one of its signals, without arguments.
    void Invoke(std::string_view name);
    /// Raised with one of the template's signals, such as "clicked" or "textChanged".
    Signal<>& Event(std::string_view name);

    /// The object's first component of the type, if any.
    template <class T>
    Ref<T> GetComponent() const
    {
        for (const auto& component : m_Components) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                return match;
            }
        }
        return {};
    }

    template <class T>
    Ref<T> GetComponentInParent() const
    {
        const Ref<T> own = GetComponent<T>();
        return own || !Parent() ? own : Parent()->GetComponentInParent<T>();
    }

    template <class T, class... Args>
    Ref<T> AddComponent(Args&&... args)
    {
        Ref<T> added;
        Attach([&]() -> Component* { return (added = new T(std::forward<Args>(args)...)).Get(); });
        return added;
    }

    template <class T>
    Ref<T> GetOrAddComponent()
    {
        const Ref<T> existing = GetComponent<T>();
        return existing ? existing : AddComponent<T>();
    }

    /// For the engine's own sources.
    QQuickItem& Item() const { return *m_Item; }

private:
    friend class Scene;
    friend class Component;
    struct Connections;

    SceneObject(QQuickItem& item, std::string templateName);

    void Attach(const std::function<Component*()>& construct);
    std::string RequireField(std::string_view name) const;
    QMetaMethod RequireMethod(std::string_view name) const;

    QQuickItem* m_Item;
    std::string m_TemplateName;
    std::vector<std::unique_ptr<Component>> m_Components;
    std::unique_ptr<Connections> m_Connections;
    bool m_Persistent = false;
    bool m_Destroyed = false;
};

} // namespace Pipstone
