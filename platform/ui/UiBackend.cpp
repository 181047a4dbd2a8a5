// Choosing the backend.
#include "platform/ui/UiBackend.h"

#include "platform/ui/QtUi.h"
#include "platform/ui/ScriptedUi.h"

#include <QApplication>

#include <atomic>

namespace platform::ui {
namespace {

std::atomic<UiBackend*> installed = nullptr;

// A dynamic property of the one application object: every copy of this layer reads the same.
constexpr char ProcessBackendProperty[] = "quvaUiBackend";

UiBackend* ProcessBackend()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application ? static_cast<UiBackend*>(application->property(ProcessBackendProperty).value<void*>()) : nullptr;
}

}  // namespace

UiBackend& CurrentBackend()
{
    if (UiBackend* backend = installed.load())
        return *backend;
    if (UiBackend* backend = ProcessBackend())
        return *backend;
    // Read at every call: each program and library holds its own copy of this layer, and a
    // test of a host program switches them all at once through the environment.
    if (!qEnvironmentVariableIsEmpty(RecordUiVariable))
        return HeadlessUi();
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr)
        return QtUiBackend();
    return HeadlessUi();
}

UiBackend* InstallBackend(UiBackend* backend)
{
    return installed.exchange(backend);
}

UiBackend* InstallProcessBackend(UiBackend* backend)
{
    UiBackend* before = ProcessBackend();
    if (QCoreApplication* application = QCoreApplication::instance())
        application->setProperty(ProcessBackendProperty, QVariant::fromValue(static_cast<void*>(backend)));
    return before;
}

}  // namespace platform::ui
