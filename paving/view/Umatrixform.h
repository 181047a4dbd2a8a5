// The array dialog "阵列": columns, rows and their spacings in millimetres. Each accepted edit
// rebuilds the preview copies in the canvas's temporary objects; "确认" adds them to the scene,
// and however the dialog closes the preview goes.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace paving {

class TMyCanvas;

class TMatrixForm : public QDialog {
public:
    TMatrixForm(TMyCanvas& canvas, QWidget* parent = nullptr);

    QLineEdit* Xcount = nullptr;
    QLineEdit* Xoffset = nullptr;
    QLineEdit* Ycount = nullptr;
    QLineEdit* Yoffset = nullptr;
    QPushButton* btnOK = nullptr;

    // The last accepted values.
    int Columns = 1;
    int Rows = 1;
    int ColumnSpacing = 1000;  // mm
    int RowSpacing = 1000;

    void XcountChange();
    void XoffsetChange();
    void YcountChange();
    void YoffsetChange();
    void btnOKClick();

private:
    // The field's text as a whole number not below `least` replaces `value` and rebuilds the
    // preview; any other text is ignored.
    void FieldChanged(const QLineEdit& field, int least, int& value);

    TMyCanvas& canvas;
};

}  // namespace paving
