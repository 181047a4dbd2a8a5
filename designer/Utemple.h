// The template dialog "房间模版": the plan's rooms (from the plan editor's "RoomList") and the
// room templates of \elements\temples, and the options of the 3D generation that the main
// window reads whenever it builds the scene from the plan. Created at start and kept.
#pragma once

#include "designer/PlanDialogHost.h"
#include "designer/TempleValues.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace designer {

class TFormTemple : public QDialog {
    Q_OBJECT

public:
    explicit TFormTemple(QWidget* parent = nullptr);

    std::string RoomList;      // the last "RoomList" argument: room records joined by "!"
    int RoomCount = 0;         // rooms at the last showing
    std::string TemplateText;  // the first line of the template applied

    QTableWidget* ListViewNodePic;  // one row per room; its target in Qt::UserRole
    QListWidget* ListViewTemples;
    QPushButton* BitBtn1;  // "套用模版"
    QPushButton* BitBtn2;  // "直接生成"
    QCheckBox* CheckBoxQuick;    // hidden
    QCheckBox* CheckBoxWire;
    QCheckBox* CheckBoxOneRoom;  // hidden
    QCheckBox* CheckBoxLast;
    QRadioButton* RadioButtonDay;
    QRadioButton* RadioButtonNight;

    // The movie variable `roomdata_command` and the palette filler.
    PlanDialogHost Host;

    // The option records put in front of the scene description, from the controls.
    [[nodiscard]] std::string SceneOptionRecords() const;

    // Handlers.
    void FormShow();
    void ListViewNodePicSelectItem();
    void BitBtn1Click();
    void CheckBoxOneRoomClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool templatesFilled = false;
};

}  // namespace designer
