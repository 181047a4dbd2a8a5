// The hint window: never shown by the program; the main window closes it whenever it hands the
// movie a hint, and the 3D selection handler counts its selection tips in it.
#pragma once

#include <QWidget>

class QLabel;

namespace designer {

class TFormShowHint : public QWidget {
public:
    explicit TFormShowHint(QWidget* parent = nullptr);

    QLabel* HintText;
    int SelectionTipCount = 0;
};

}  // namespace designer
