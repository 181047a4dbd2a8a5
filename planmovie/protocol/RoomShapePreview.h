// The room dialog's preview: the wizard's room shape (rectangle or L, with the dialog's starting
// sides) turned as chosen, fitted into the widget. Like the plan editor it takes the host's
// variables (`roomtype_command` "0"/"1", `rotate_command` "0".."270") from the event loop.
#pragma once

#include "planmovie/model/RoomWizard.h"

#include <QString>
#include <QWidget>

namespace planmovie {

class RoomShapePreview : public QWidget {
    Q_OBJECT
public:
    explicit RoomShapePreview(QWidget* parent = nullptr);

    void SetVariable(const QString& name, const QString& value);
    [[nodiscard]] RoomShapeKind Kind() const { return kind; }
    [[nodiscard]] int Turn() const { return turn; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Apply(const QString& name, const QString& value);

    RoomShapeKind kind = RoomShapeKind::Rectangle;
    int turn = 0;
};

}  // namespace planmovie
