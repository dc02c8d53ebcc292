#pragma once

#include "engine/Component.h"

#include <QPointer>
#include <QQmlComponent>

#include <map>
#include <unordered_map>

namespace Pipstone {

/// Owns the scene objects, which wrap items on demand, and takes their components through their lives.
class Scene {
public:
    static Scene& Get();

    Scene();
    ~Scene();

    Ref<SceneObject> Wrap(QQuickItem& item, const std::string& templateName = {});
    /// Null when nothing has asked for this item yet.
    SceneObject* WrapperOf(const QQuickItem* item) const;

    Ref<SceneObject> Build(const Asset& source, SceneObject& parent);
    void AddDeclaredComponents(SceneObject& root);
    void Verify(SceneObject& root);
    void Attach(SceneObject& object, const std::function<Component*()>& construct);
    /// The object whose component's constructor is running.
    Ref<SceneObject> ObjectUnderConstruction() const { return m_UnderConstruction; }

    void Destroy(SceneObject& root);
    enum class Reach { SceneOnly, Everything };
    void DestroyAll(Reach reach);

    /// The live components, oldest first.
    std::vector<Ref<Component>> Components() const { return m_Components; }
    void UpdateComponents();
    void FreeDestroyed();

private:
    void Construct(SceneObject& root, const std::function<void()>& construct);
    void ConstructDeclared(QQuickItem& item, const std::string& templateName);
    void CollectWrappers(const QQuickItem& item, std::vector<SceneObject*>& found) const;
    void End(const std::vector<SceneObject*>& objects);
    void OnItemDeleted(const QQuickItem* item);

    std::map<std::string, std::unique_ptr<QQmlComponent>> m_Templates;
    std::unordered_map<const QQuickItem*, std::unique_ptr<SceneObject>> m_Objects;
    std::vector<Ref<Component>> m_Components;
    std::vector<std::unique_ptr<SceneObject>> m_DestroyedObjects;
    std::vector<QPointer<QQuickItem>> m_DestroyedItems;
    Ref<SceneObject> m_UnderConstruction;
    int m_ConstructionDepth = 0;
    QObject m_Context;
};

} // namespace Pipstone
