/*
 * Builds items from QML templates, wraps them as scene objects and takes their components from
 * construction to their end. Build makes the item, AddDeclaredComponents constructs the components
 * its template names, and Construct creates them once the whole tree is ready. Destruction has two
 * stages: End runs the hooks, empties references and hides the items, while FreeDestroyed deletes
 * items and wrappers later. Deleted items report back through OnItemDeleted, so wrappers leave the
 * map only when their items go.
 */
#include "engine/qt/Scene.h"

#include "base/Log.h"
#include "base/PerRun.h"
#include "engine/qt/Conversions.h"
#include "engine/qt/Stage.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <malloc.h>

namespace Pipstone {

Scene& Scene::Get()
{
    return PerRun<Scene>();
}

Scene::Scene()
{
    // Made first, the stage ends last.
    Stage::Get();
}

Scene::~Scene()
{
    DestroyAll(Reach::Everything);
    FreeDestroyed();
}

// Each item has one wrapper, and the template name counts only on the call that makes it.
Ref<SceneObject> Scene::Wrap(QQuickItem& item, const std::string& templateName)
{
    std::unique_ptr<SceneObject>& object = m_Objects[&item];
    if (!object) {
        object.reset(new SceneObject(item, templateName));
        // The item's address serves only as a key, because by the time `destroyed` is emitted it
        // is no longer a QQuickItem.
        QObject::connect(&item, &QObject::destroyed, &m_Context, [this, key = &item] { OnItemDeleted(key); });
    }
    return object.get();
}

SceneObject* Scene::WrapperOf(const QQuickItem* item) const
{
    const auto found = m_Objects.find(item);
    return found == m_Objects.end() ? nullptr : found->second.get();
}

// Each source is compiled once and kept by its URL. The returned object has no declared components
// yet.
Ref<SceneObject> Scene::Build(const Asset& source, SceneObject& parent)
{
    QQmlEngine& qml = Stage::Get().Qml();
    std::unique_ptr<QQmlComponent>& compiled = m_Templates[source.Url];
    if (!compiled) {
        compiled = std::make_unique<QQmlComponent>(&qml, QUrl(ToQt(source.Url)));
    }
    std::unique_ptr<QObject> made(compiled->isReady() ? compiled->beginCreate(qml.rootContext()) : nullptr);
    auto* item = qobject_cast<QQuickItem*>(made.get());
    if (item) {
        // Before its bindings run, since they may refer to the parent.
        made.release()->setParent(&parent.Item());
        item->setParentItem(&parent.Item());
    }
    // Every beginCreate that made an object needs its completeCreate, even when that object is no
    // item. `made` is empty once the parent owns the item, hence both tests.
    if (item || made) {
        compiled->completeCreate();
    }
    if (!item) {
        throw TemplateError(
            fmt::format("{} is no scene object: {}", source.Url, compiled->errorString().toStdString()));
    }
    return Wrap(*item, source.Url);
}

void Scene::AddDeclaredComponents(SceneObject& root)
{
    Construct(root, [&] { ConstructDeclared(root.Item(), root.m_TemplateName); });
}

// Destroying the root inside the construct step makes Construct return before any Create: the
// constructors run and unknown names throw, but nothing starts.
void Scene::Verify(SceneObject& root)
{
    Construct(root, [&] {
        ConstructDeclared(root.Item(), root.m_TemplateName);
        root.Destroy();
    });
}

void Scene::Attach(SceneObject& object, const std::function<Component*()>& construct)
{
    Construct(object, [&] {
        // Saved and restored, since a constructor may attach a component to another object.
        const Ref<SceneObject> outer = std::exchange(m_UnderConstruction, &object);
        Component* component = construct();
        m_UnderConstruction = outer;
        object.m_Components.emplace_back(component);
        QObject::connect(&object.Item(), &QQuickItem::visibleChanged, &m_Context,
                         [follow = IfAlive(component, &Component::FollowActiveState)]() mutable { follow(); });
    });
}

// Calls nest, and only the outermost goes on to create. When a template with two components is
// built, both constructors have run before either Create, so a component can find its siblings
// there.
void Scene::Construct(SceneObject& root, const std::function<void()>& construct)
{
    ++m_ConstructionDepth;
    try {
        construct();
    } catch (...) {
        --m_ConstructionDepth;
        // The exception skipped the restore in Attach.
        m_UnderConstruction = nullptr;
        throw;
    }
    if (--m_ConstructionDepth > 0 || root.m_Destroyed) {
        return;
    }

    std::vector<SceneObject*> objects;
    CollectWrappers(root.Item(), objects);
    // Gathered as references first, because a Create may add components or destroy some of these.
    std::vector<Ref<Component>> fresh;
    for (const SceneObject* object : objects) {
        for (const auto& component : object->m_Components) {
            fresh.emplace_back(component.get());
        }
    }
    for (const Ref<Component>& component : fresh) {
        // The depth is zero again here, so a Create that attaches something creates it at once,
        // along with other waiting components below that object. Those are then skipped.
        if (component && !component->m_Created) {
            m_Components.push_back(component);
            component->Create();
        }
    }
}

// Goes from parent to children, which also sets the order of creation. An item without the
// property yields an empty list.
void Scene::ConstructDeclared(QQuickItem& item, const std::string& templateName)
{
    for (const QString& name : item.property("components").toStringList()) {
        const auto add = ComponentRegistration::Find(name.toStdString());
        if (!add) {
            throw TemplateError(fmt::format("{} names the unknown component {}", templateName, name.toStdString()));
        }
        add(*Wrap(item, templateName));
    }
    for (QQuickItem* child : item.childItems()) {
        ConstructDeclared(*child, templateName);
    }
}

void Scene::CollectWrappers(const QQuickItem& item, std::vector<SceneObject*>& found) const
{
    if (SceneObject* object = WrapperOf(&item)) {
        found.push_back(object);
    }
    for (const QQuickItem* child : item.childItems()) {
        CollectWrappers(*child, found);
    }
}

void Scene::Destroy(SceneObject& root)
{
    if (root.m_Destroyed) {
        return;
    }
    std::vector<SceneObject*> objects;
    CollectWrappers(root.Item(), objects);
    End(objects);
}

void Scene::End(const std::vector<SceneObject*>& objects)
{
    std::vector<SceneObject*> ending;
    for (SceneObject* object : objects) {
        // Marking everything before the first hook means that a hook which destroys part of the
        // same tree does not end it twice.
        if (!std::exchange(object->m_Destroyed, true)) {
            ending.push_back(object);
        }
    }
    // Every hook runs before any reference empties, so a hook can still use the rest of its template.
    for (SceneObject* object : ending) {
        // By index, because a hook may add components to this list.
        for (std::size_t index = 0; index < object->m_Components.size(); ++index) {
            object->m_Components[index]->End();
        }
    }
    // The wrappers stay listed, and expired, until their items are gone.
    for (SceneObject* object : ending) {
        object->ExpireRefs();
        for (const auto& component : object->m_Components) {
            component->ExpireRefs();
        }
        // One by one, because a hook may have moved an item out of the tree that is going.
        object->m_Item->setVisible(false);
        m_DestroyedItems.emplace_back(object->m_Item);
    }
}

// Runs for every wrapped item that is deleted, whether by FreeDestroyed or by Qt. The wrapper is
// moved aside rather than freed, since its hooks may still have to run.
void Scene::OnItemDeleted(const QQuickItem* item)
{
    auto entry = m_Objects.extract(item);
    if (entry.empty()) {
        return;
    }
    SceneObject* object = m_DestroyedObjects.emplace_back(std::move(entry.mapped())).get();
    if (!object->m_Destroyed) {
        // A list dropped one of its own cells. The hooks get a stand-in for the item that is already gone.
        object->m_Item = new QQuickItem();
        End({object});
    }
}

// Goes from the front layer to the back, and from the newest root to the oldest within each.
// SceneOnly spares persistent roots.
void Scene::DestroyAll(Reach reach)
{
    for (const CanvasLayer layer :
         {CanvasLayer::Overlay, CanvasLayer::Panels, CanvasLayer::Screens, CanvasLayer::Background}) {
        const QList<QQuickItem*> roots = Stage::Get().Layer(layer).childItems();
        for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
            if (const Ref<SceneObject> object = Wrap(**root);
                object && (reach == Reach::Everything || !object->m_Persistent)) {
                Destroy(*object);
            }
        }
    }
}

void Scene::UpdateComponents()
{
    // Components made during the walk begin next frame.
    for (std::size_t index = 0, count = m_Components.size(); index < count; ++index) {
        if (Component* component = m_Components[index].Get()) {
            component->Tick();
        }
    }
    std::erase(m_Components, Ref<Component>());
}

void Scene::FreeDestroyed()
{
    constexpr std::size_t ObjectsOfAScreen = 40;
    // Measured now, because the loop empties the list.
    const bool freesMuch = m_DestroyedItems.size() >= ObjectsOfAScreen;
    // Deleting a parent deletes its children too, which empties their QPointers, so each item is
    // deleted only once.
    for (const QPointer<QQuickItem>& item : std::exchange(m_DestroyedItems, {})) {
        delete item.data();
    }
    // Only after the items, whose deletion has just moved their wrappers into this list.
    std::exchange(m_DestroyedObjects, {});
    if (freesMuch) {
        // Pictures leave holes in the heap, which the allocator would otherwise keep.
        malloc_trim(0);
    }
}

} // namespace Pipstone
