#pragma once

#include "engine/Camera.h"
#include "engine/widgets/Controls.h"
#include "table/layout/Bounds.h"

#include <map>

namespace Pipstone {

/// A small scene that tries one mechanism of the game by hand, and shows the end of the log.
class Probe : public Component {
protected:
    void Update() override;

    /// Adds a button, whose object has its caption as its name.
    void AddAction(const std::string& name, std::function<void()> action);
    /// Puts a square of one unit into the world, and gives its box.
    Bounds AddTile(Vec2 position);
    void ClearTiles();

    Ref<Camera> m_MainCamera = Bind<Camera>("BoneRoot");
    Ref<SceneObject> m_ValidArea = Bind("ValidArea");
    Ref<Label> m_Output = Bind<Label>("Output");

private:
    std::vector<Ref<SceneObject>> m_Tiles;
    std::int64_t m_ShownRevision = 0;
};

/// Builds a file of tools/probes/templates.
Ref<SceneObject> InstantiateProbeTemplate(std::string_view name, Ref<SceneObject> parent);

/// Every probe's name, and the way to add it to the scene.
std::map<std::string, void (*)(SceneObject&)>& KnownProbes();

#define PIPSTONE_PROBE(Type)                                                                                           \
    [[maybe_unused]] const bool Type##IsKnown =                                                                        \
        KnownProbes().emplace(#Type, [](SceneObject& scene) { scene.AddComponent<Type>(); }).second

} // namespace Pipstone
