/*
 * Reload() sets the item's model, the item announces each cell through `cellReady`, and Fill()
 * passes the cell and its row to the caller's function.
 */
#include "engine/widgets/ListView.h"

#include "engine/qt/Scene.h"

#include <QQuickItem>

#include <algorithm>

namespace Pipstone {

ListView::ListView()
{
    Object()->Event("cellReady").Connect(this, [this] {
        const auto cell = Object()->Field<Ref<SceneObject>>("readyCell");
        std::erase(m_Cells, Ref<SceneObject>());
        // A recycled cell is announced again for its new row, but gets its declared components
        // once.
        if (std::find(m_Cells.begin(), m_Cells.end(), cell) == m_Cells.end()) {
            m_Cells.push_back(cell);
            Scene::Get().AddDeclaredComponents(*cell);
        }
        Fill(*cell);
    });
}

void ListView::RefreshCells()
{
    // Works on a copy, as filling may announce cells and so change m_Cells.
    for (const Ref<SceneObject>& cell : std::vector(m_Cells)) {
        if (cell) {
            Fill(*cell);
        }
    }
}

void ListView::JumpTo(int index, Place place)
{
    if (m_Count > 0) {
        QMetaObject::invokeMethod(&Object()->Item(), "positionViewAtIndex",
                                  Q_ARG(int, std::clamp(index, 0, m_Count - 1)), Q_ARG(int, static_cast<int>(place)));
    }
}

void ListView::Reload(int count, std::function<void(SceneObject&, int)> fill)
{
    // Emptying the model first makes an equal count a change too. Meanwhile the zero count keeps
    // Fill() from using the old function.
    m_Count = 0;
    Object()->SetField("model", 0);
    m_Count = std::max(count, 0);
    m_Fill = std::move(fill);
    Object()->SetField("model", m_Count);
}

void ListView::Fill(SceneObject& cell)
{
    if (const int index = cell.Field<int>("index"); index >= 0 && index < m_Count) {
        m_Fill(cell, index);
    }
}

} // namespace Pipstone
