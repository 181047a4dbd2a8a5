// Palette elements dragged onto the plan: the palettes' list views start a drag that names the
// list and the element's caption under the program's own MIME type.
#pragma once

#include <QListWidget>

#include <memory>
#include <optional>
#include <string>

class QMimeData;

namespace designer {

inline constexpr char ElementMimeType[] = "application/x-rolvenk-element";

struct ElementDrag {
    std::string list;     // the list view's object name ("ListViewBuildings")
    std::string caption;  // the element's caption
};

[[nodiscard]] std::unique_ptr<QMimeData> ElementMimeData(const ElementDrag& element);
// Nothing for data of another kind.
[[nodiscard]] std::optional<ElementDrag> ReadElementDrag(const QMimeData* data);

// A palette list view whose items drag as elements.
class PaletteList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    [[nodiscard]] QStringList mimeTypes() const override;
    [[nodiscard]] QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
};

}  // namespace designer
