// The programs speak Chinese whatever language the environment names: Qt's own texts (standard
// buttons, the file dialog) from its zh_CN translations, dates and numbers of the widgets in
// the Chinese locale.
#pragma once

class QCoreApplication;

namespace platform::ui {

// Installs Qt's zh_CN translations found in Qt's translation folder (those missing are left
// out) into the application and makes Chinese (China) the default locale. Call once, right
// after the application object is made and before any window is.
void UseChineseLanguage(QCoreApplication& application);

}  // namespace platform::ui
