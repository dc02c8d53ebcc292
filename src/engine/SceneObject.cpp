/*
 * Gives game code a handle on one Qt Quick item, placed by its centre where Qt places it by its
 * top left corner. Geometry, visibility and names are not cached: getters read the item and
 * setters write straight to it. Related items become objects through the scene's `Wrap`, which is
 * handed the template's name so that a failed lookup further on can still say which template lacks
 * what. Fields, functions and signals are reached by name through Qt's meta-object, and a missing
 * name throws before Qt is asked to act on it.
 */
#include "engine/SceneObject.h"

#include "engine/Component.h"
#include "engine/qt/Conversions.h"
#include "engine/qt/Scene.h"
#include "engine/qt/SignalRelay.h"
#include "engine/qt/Stage.h"

#include <QMetaMethod>
#include <QQuickItem>

#include <cmath>
#include <deque>

namespace Pipstone {
namespace {

// In the item's own coordinates, before its scale and turn. Qt scales and turns an item about this
// point by default, so neither moves it.
QPointF Centre(const QQuickItem& item)
{
    return {item.width() / 2, item.height() / 2};
}

Ref<SceneObject> ParentOrBackground(Ref<SceneObject> parent)
{
    return parent ? parent : SceneObject::Layer(CanvasLayer::Background);
}

/// The scale and the turn of an item as it appears on the canvas, as the image of a unit step to the right.
QLineF UnitStep(const QQuickItem& item)
{
    const QQuickItem* canvas = &Stage::Get().Canvas();
    return {item.mapToItem(canvas, {0, 0}), item.mapToItem(canvas, {1, 0})};
}

/// An exact half turn reaches the painter as a scale of -1 on both axes. The software renderer draws a rounded
/// rectangle that is not turned from unsmoothed corner pictures, and under such a mirror the painter's fast scaler
/// reads past their end. A turn a thousandth of a degree short reaches it as a turn, under which the rectangle is drawn
/// whole, as one turned picture. A quarter turn alone is drawn as a turn, but two nested ones add up to a half, so they
/// are given the same. Qt builds the drawn transform from the turn in single precision, where a computed
/// -179.99999999999676 is exactly -180, so the turn is tested as it will be drawn.
void Turn(QQuickItem& item, double degrees)
{
    // 180 becomes 179.999 and 90 becomes 89.999, which `Rotation` then reads back. 0 is left
    // exact, so an upright item stays upright.
    const auto drawn = static_cast<float>(degrees);
    item.setRotation(drawn != 0 && std::fmod(drawn, 90.0F) == 0 ? drawn - 1e-3F : drawn);
}

template <class T>
T FromVariant(const QVariant& value)
{
    // Text must be tested before the last branch, since `std::string` is itself a container with a
    // `value_type` and would be read as a list.
    if constexpr (std::is_same_v<T, std::string>) {
        return value.toString().toStdString();
    } else if constexpr (std::is_same_v<T, Color>) {
        const auto color = value.value<QColor>();
        return {color.redF(), color.greenF(), color.blueF(), color.alphaF()};
    } else if constexpr (std::is_same_v<T, Vec2>) {
        return FromQt(value.toPointF());
    } else if constexpr (std::is_arithmetic_v<T>) {
        return value.value<T>();
    } else {
        // What remains is taken for a vector, and its elements are converted one by one through
        // the branches above. An empty list gives an empty vector.
        T list;
        for (const QVariant& element : value.value<QVariantList>()) {
            list.push_back(FromVariant<typename T::value_type>(element));
        }
        return list;
    }
}

struct ToVariant {
    QVariant operator()(const std::string& text) const { return ToQt(text); }
    QVariant operator()(Color color) const { return QColor::fromRgbF(color.R, color.G, color.B, color.A); }
    // Takes the bool, int and float of a `FieldValue`. Text and colours match this too, but the
    // overloads that are not templates win.
    QVariant operator()(auto number) const { return number; }
};

} // namespace

// A map keeps its relays at fixed addresses when more are added. Both the Qt connections and the
// signals handed out by `Event` rely on that.
struct SceneObject::Connections {
    std::map<std::string, SignalRelay, std::less<>> Relays;
};

SceneObject::SceneObject(QQuickItem& item, std::string templateName)
    : m_Item(&item), m_TemplateName(std::move(templateName)), m_Connections(std::make_unique<Connections>())
{}

// Defined here because the header only declares `Component` and `Connections`, and the owning
// pointers need the whole types to delete them.
SceneObject::~SceneObject() = default;

Ref<SceneObject> SceneObject::Create(std::string_view name, Ref<SceneObject> parent)
{
    // The constructor's argument becomes both the owner and the visual parent, so the new item is
    // deleted with its parent.
    const Ref<SceneObject> object = Scene::Get().Wrap(*new QQuickItem(&ParentOrBackground(parent)->Item()));
    object->SetName(name);
    return object;
}

Ref<SceneObject> SceneObject::Instantiate(const Asset& source, Ref<SceneObject> parent)
{
    const Ref<SceneObject> object = Scene::Get().Build(source, *ParentOrBackground(parent));
    // The items already exist when a component fails, so the half-made object is destroyed before
    // the error goes on to the caller. When `Build` itself throws, there is no object to destroy
    // here.
    try {
        Scene::Get().AddDeclaredComponents(*object);
    } catch (...) {
        if (object) {
            object->Destroy();
        }
        throw;
    }
    return object;
}

void SceneObject::Verify(const Asset& source)
{
    Scene::Get().Verify(*Scene::Get().Build(source, *Layer(CanvasLayer::Background)));
}

Ref<SceneObject> SceneObject::Layer(CanvasLayer layer)
{
    return Scene::Get().Wrap(Stage::Get().Layer(layer));
}

void SceneObject::Destroy()
{
    Scene::Get().Destroy(*this);
}

std::string SceneObject::Name() const
{
    return m_Item->objectName().toStdString();
}

void SceneObject::SetName(std::string_view name)
{
    m_Item->setObjectName(ToQt(name));
}

bool SceneObject::IsActive() const
{
    // Qt answers for the whole chain of parents: after `SetActive(true)` under a hidden parent
    // this is still false, until the parent is shown.
    return m_Item->isVisible();
}

void SceneObject::SetActive(bool active)
{
    m_Item->setVisible(active);
}

Ref<SceneObject> SceneObject::Parent() const
{
    QQuickItem* parent = m_Item->parentItem();
    // The canvas is not given out as an object, so a layer has no parent. That is where
    // `GetComponentInParent` stops climbing.
    return parent && parent != &Stage::Get().Canvas() ? Scene::Get().Wrap(*parent, m_TemplateName) : nullptr;
}

void SceneObject::SetParent(Ref<SceneObject> parent, Placement placement)
{
    QQuickItem& target = ParentOrBackground(parent)->Item();
    // Both are measured before the move, since afterwards the same local values would be seen
    // through the new parent.
    const Vec2 position = CanvasPosition();
    const QLineF step = UnitStep(*m_Item);
    // Qt keeps ownership and visual parentage apart. Without the first call the old parent would
    // still delete the item along with itself.
    m_Item->setParent(&target);
    m_Item->setParentItem(&target);
    // Setting the parent that an item already has leaves its place among the siblings alone, so it
    // is moved behind the last one explicitly.
    if (const QQuickItem* last = target.childItems().last(); last != m_Item) {
        m_Item->stackAfter(last);
    }
    // A parent scaled to nothing has a step of no length. Dividing by it would give no usable
    // scale, so the local values are kept.
    if (const QLineF parentStep = UnitStep(target); placement == Placement::KeepOnCanvas && !parentStep.isNull()) {
        // What the parent contributes is taken out again: an object seen at 1.5 under a parent
        // seen at 0.5 gets a scale of 3.
        m_Item->setScale(step.length() / parentStep.length());
        // `angleTo` gives 0 to 360, and the remainder brings that to the shorter way round. An
        // object seen at 30 degrees under a parent at 90 yields 300, which becomes -60.
        Turn(*m_Item, std::remainder(step.angleTo(parentStep), 360));
        SetCanvasPosition(position);
    }
}

std::vector<Ref<SceneObject>> SceneObject::Children() const
{
    std::vector<Ref<SceneObject>> children;
    for (QQuickItem* item : m_Item->childItems()) {
        // Items for which the scene gives no object are left out.
        if (const Ref<SceneObject> child = Scene::Get().Wrap(*item, m_TemplateName)) {
            children.push_back(child);
        }
    }
    return children;
}

Ref<SceneObject> SceneObject::Find(std::string_view name)
{
    const Ref<SceneObject> found = TryFind(name);
    if (!found) {
        throw TemplateError(fmt::format("{} has no object \"{}\" in \"{}\"", m_TemplateName, name, Name()));
    }
    return found;
}

Ref<SceneObject> SceneObject::TryFind(std::string_view name)
{
    const QString wanted = ToQt(name);
    // The queue makes the search go level by level: with B and C in A, and D in B, the order is A,
    // B, C, D. A name on a nearer level therefore wins over the same name deeper down.
    for (std::deque<QQuickItem*> items{m_Item}; !items.empty(); items.pop_front()) {
        QQuickItem& item = *items.front();
        // An item with the right name but no object does not end the search, which goes on to its
        // children and the rest of the queue.
        if (const auto found = item.objectName() == wanted ? Scene::Get().Wrap(item, m_TemplateName) : nullptr) {
            return found;
        }
        const QList<QQuickItem*> children = item.childItems();
        items.insert(items.end(), children.begin(), children.end());
    }
    return nullptr;
}

Vec2 SceneObject::Position() const
{
    return FromQt(m_Item->position() + Centre(*m_Item));
}

void SceneObject::SetPosition(Vec2 position)
{
    // The inverse of `Position`: a centre at (100, 50) for a size of 40 by 20 puts the corner at
    // (80, 40). It uses the present size, so a later `SetSize` shifts the centre.
    m_Item->setPosition(ToQt(position) - Centre(*m_Item));
}

Vec2 SceneObject::CanvasPosition() const
{
    return FromQt(m_Item->mapToItem(&Stage::Get().Canvas(), Centre(*m_Item)));
}

void SceneObject::SetCanvasPosition(Vec2 position)
{
    // Converts into the parent's coordinates, as those are what `SetPosition` expects.
    SetPosition(FromQt(Stage::Get().Canvas().mapToItem(m_Item->parentItem(), ToQt(position))));
}

Vec2 SceneObject::Size() const
{
    return FromQt(QPointF(m_Item->width(), m_Item->height()));
}

void SceneObject::SetSize(Vec2 size)
{
    m_Item->setSize({size.X, size.Y});
}

Vec2 SceneObject::CanvasSize() const
{
    // The mapped rectangle is the upright box around the turned one, so an object of 100 by 20
    // with a quarter turn measures about 20 by 100.
    const QRectF box = m_Item->mapRectToItem(&Stage::Get().Canvas(), QRectF({}, m_Item->size()));
    return FromQt(box.bottomRight() - box.topLeft());
}

bool SceneObject::Contains(Vec2 canvasPoint) const
{
    // The point is brought into the item's own coordinates, so scale and turn are respected.
    // Visibility and input play no part.
    return m_Item->contains(m_Item->mapFromItem(&Stage::Get().Canvas(), ToQt(canvasPoint)));
}

float SceneObject::Scale() const
{
    return static_cast<float>(m_Item->scale());
}

void SceneObject::SetScale(float scale)
{
    m_Item->setScale(scale);
}

float SceneObject::Rotation() const
{
    return static_cast<float>(m_Item->rotation());
}

void SceneObject::SetRotation(float degrees)
{
    Turn(*m_Item, degrees);
}

float SceneObject::Opacity() const
{
    return static_cast<float>(m_Item->opacity());
}

void SceneObject::SetOpacity(float opacity)
{
    // Qt holds this within 0 and 1. It is the item's own value, without the fading of its parents.
    m_Item->setOpacity(opacity);
}

int SceneObject::SortingOrder() const
{
    return static_cast<int>(m_Item->z());
}

void SceneObject::SetSortingOrder(int order)
{
    m_Item->setZ(order);
}

void SceneObject::SetInteractable(bool interactable)
{
    m_Item->setEnabled(interactable);
}

template <class T>
T SceneObject::Field(std::string_view name) const
{
    // A missing property would come back from Qt as an empty value and read as 0 or an empty text,
    // so the name is checked first.
    const QVariant value = m_Item->property(RequireField(name).c_str());
    if constexpr (std::is_same_v<T, Ref<SceneObject>>) {
        auto* item = value.value<QQuickItem*>();
        return item ? Scene::Get().Wrap(*item, m_TemplateName) : nullptr;
    } else {
        return FromVariant<T>(value);
    }
}

// The body of `Field` is visible only in this source, so other sources can link just these types.
// Another type needs a line here and a branch in `FromVariant` that suits it.
template bool SceneObject::Field(std::string_view) const;
template int SceneObject::Field(std::string_view) const;
template float SceneObject::Field(std::string_view) const;
template std::string SceneObject::Field(std::string_view) const;
template Color SceneObject::Field(std::string_view) const;
template Vec2 SceneObject::Field(std::string_view) const;
template Ref<SceneObject> SceneObject::Field(std::string_view) const;
template std::vector<int> SceneObject::Field(std::string_view) const;
template std::vector<std::string> SceneObject::Field(std::string_view) const;

void SceneObject::SetField(std::string_view name, const FieldValue& value)
{
    // Without the check, Qt would quietly add a dynamic property under a misspelt name, and the
    // template would not see the value.
    m_Item->setProperty(RequireField(name).c_str(), std::visit(ToVariant(), value));
}

bool SceneObject::HasField(std::string_view name) const
{
    // Qt's inherited properties, such as "width", count as fields too. The copy supplies the
    // closing zero that a view need not have.
    return m_Item->metaObject()->indexOfProperty(std::string(name).c_str()) >= 0;
}

std::string SceneObject::RequireField(std::string_view name) const
{
    if (!HasField(name)) {
        throw TemplateError(fmt::format("{} has no field \"{}\" on \"{}\"", m_TemplateName, name, Name()));
    }
    return std::string(name);
}

QMetaMethod SceneObject::RequireMethod(std::string_view name) const
{
    const QMetaObject& type = *m_Item->metaObject();
    // Inherited methods have the lower indexes, so counting down finds the template's own method
    // before an inherited one of the same name.
    for (int index = type.methodCount() - 1; index >= 0; --index) {
        if (type.method(index).name().toStdString() == name) {
            return type.method(index);
        }
    }
    throw TemplateError(fmt::format("{} has no signal or function \"{}\" on \"{}\"", m_TemplateName, name, Name()));
}

void SceneObject::Invoke(std::string_view name)
{
    RequireMethod(name).invoke(m_Item);
}

Signal<>& SceneObject::Event(std::string_view name)
{
    const QMetaMethod source = RequireMethod(name);
    const auto [relay, isNew] = m_Connections->Relays.try_emplace(std::string(name));
    // One relay serves all callers for a name. Connecting again on a later call would raise its
    // listeners twice for one signal.
    if (isNew) {
        const QMetaObject& type = SignalRelay::staticMetaObject;
        // Qt lets a slot take fewer arguments than the signal, so signals with arguments can be
        // relayed as well, and their arguments are dropped.
        QObject::connect(m_Item, source, &relay->second, type.method(type.indexOfSlot("Raise()")));
    }
    return relay->second.Raised;
}

void SceneObject::Attach(const std::function<Component*()>& construct)
{
    Scene::Get().Attach(*this, construct);
}

} // namespace Pipstone
