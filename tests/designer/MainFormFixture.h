// A main window on a temporary program folder with the fake 3D library and the recording movie,
// and every dialog scripted.
#pragma once

#include "designer/Umain.h"

#include "tests/support/FakeQuva3dHost.h"
#include "tests/support/RecordingMovie.h"
#include "tests/support/TempRegistry.h"
#include "tests/support/TempProgramFolder.h"

#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace designer::test {

using tests::support::FakeQuva3dVariant;
using tests::support::RecordingMovie;

class MainFormFixture : public testing::Test {
protected:
    // Lays out the folder (a hook for the test's files first) and makes the form.
    void MakeForm(FakeQuva3dVariant variant = FakeQuva3dVariant::Complete, StringList words = {})
    {
        tests::support::InstallFakeQuva3d(folder.Path(), variant);
        form = std::make_unique<TFormMain>(std::move(words), RecordingMovie::Factory());
        movie = RecordingMovie::last;
        form->CreateForms();
        form->Start3dView();  // as the window's first showing does
    }

    [[nodiscard]] std::string Calls() const { return tests::support::FakeQuva3dCalls(folder.Path()); }
    [[nodiscard]] std::string App(std::string_view sub = {}) const { return platform::fs::ProgramPath(sub); }

    // The texts of the message boxes shown so far.
    [[nodiscard]] std::vector<std::string> Messages() const { return ui.MessageTexts(); }

    tests::support::TempRegistry settings;
    tests::support::TempProgramFolder folder;
    platform::ui::ScriptedUi ui;
    std::unique_ptr<TFormMain> form;
    RecordingMovie* movie = nullptr;
};

}  // namespace designer::test
