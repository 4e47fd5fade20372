// A program whose backend makes no window says so, in the resources' words, and ends with a
// failure; the form's set-up never runs on a window that is not there.

#include "platform/DialogManager.h"
#include "platform/LayerTexts.h"
#include "platform/TApplication.h"
#include "resources/ControlIds.h"
#include "resources/ProgramResources.h"
#include "resources/Templates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace merniks {

namespace {

// A frame of this title is never made; every other frame makes no client.
constexpr std::string_view NoFrameTitle = "без окна";

// A frame that exists but yields no client, so a start gets past the frame and fails at the form.
class NoPeerFrame final : public FramePeer {
public:
    void Show() override {}
    void Destroy() override {}
    std::unique_ptr<DialogPeer> CreateClient(WindowEvents&, const DialogTemplate&) override {
        return nullptr;
    }
};

// Takes the place of a real backend: it fails at the frame or at its client, depending on the
// title, and records what it is told so that the test can read it after the run.
class FakeBackend final : public Backend {
public:
    std::unique_ptr<FramePeer> CreateFrame(WindowEvents&, const FrameAttributes& frame) override {
        return frame.Title != NoFrameTitle ? std::make_unique<NoPeerFrame>() : nullptr;
    }
    std::unique_ptr<DialogPeer> CreateModalDialog(WindowEvents&, const DialogTemplate&,
                                                  DialogPeer*) override {
        return nullptr;
    }
    int MessageBox(WindowPeer*, std::string_view, std::string_view, MessageBoxIcon) override {
        return OkCommand;
    }
    int RunMessageLoop() override {
        // Returning at once keeps a run that does reach the loop from blocking; the flag lets the
        // test tell that it got there.
        LoopRan = true;
        return 0;
    }
    void Quit(int) override {}
    void Post(std::function<void()>) override {}
    void ReportStartFailure(std::string_view text, std::string_view caption) override {
        // Joined into a string of its own, as the views need not outlive the call.
        Reports.push_back(std::string(caption) + ": " + std::string(text));
    }

    std::vector<std::string> Reports; // "caption: text"
    bool LoopRan = false;
};

class Form final : public TDialog {
public:
    explicit Form(bool& setUp) : TDialog(nullptr, MainWindowTemplate), SetUp(setUp) {}

protected:
    void SetupWindow() override { SetUp = true; }

private:
    // Refers to the test's own flag, which can still be read whatever has become of the form.
    bool& SetUp;
};

class App final : public TApplication {
public:
    App(std::string_view title, bool& setUp)
        : TApplication("start-failure-test", ProgramResources()), Title(title), SetUp(setUp) {}

    // The cast holds because CreateBackend below makes nothing but a FakeBackend.
    const FakeBackend& Told() { return static_cast<const FakeBackend&>(GetBackend()); }

protected:
    void InitMainWindow() override {
        SetMainWindow(
            std::make_unique<TFrameWindow>(nullptr, Title, std::make_unique<Form>(SetUp)));
    }

private:
    std::string_view Title;
    bool& SetUp;
};

} // namespace

// Stands outside the unnamed namespace to have external linkage; inside it, code in other source
// files could not link to it.
std::unique_ptr<Backend> CreateBackend(const ResourceModule& /*module*/) {
    return std::make_unique<FakeBackend>();
}

namespace {

TEST(StartFailure, NoWindowIsReportedInTheResourcesWordsAndTheProgramFails) {
    const std::string noFrame(ProgramResources().FindString(NoFrameText));
    const std::string noForm(ProgramResources().FindString(NoFormText));
    // A missing text must stop the test here, or the expected report would shrink to the caption
    // and a colon, and an empty message would match it.
    ASSERT_FALSE(noFrame.empty());
    ASSERT_FALSE(noForm.empty());
    // The title picks the failure: NoFrameTitle gets no frame and expects noFrame, while any other
    // title gets a frame without a client and expects noForm.
    const struct {
        std::string_view title;
        std::string report;
    } rows[]{{NoFrameTitle, std::string(NoFrameTitle) + ": " + noFrame},
             {"Мерникс", "Мерникс: " + noForm}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.report);
        // Declared before the app, which keeps a reference to it, and fresh for each row.
        bool setUp = false;
        App app(row.title, setUp);
        EXPECT_NE(app.Run(), 0);
        // Comparing the whole list also catches a second report.
        EXPECT_EQ(app.Told().Reports, std::vector<std::string>{row.report});
        EXPECT_FALSE(setUp) << "set-up ran on a form with no window";
        EXPECT_FALSE(app.Told().LoopRan);
    }
}

TEST(StartFailure, TheLayersTextsAreAllInTheProgramsStringTable) {
    for (const int id : {OkButtonText, NoFrameText, NoFormText, NoDisplayText, DisplayNotOpenedText,
                         ProgramEndedText, RunAgainText})
        EXPECT_FALSE(ProgramResources().FindString(id).empty()) << "text " << id;
    EXPECT_NE(ProgramResources().FindString(DisplayNotOpenedText).find("%1"), std::string::npos);
}

} // namespace
} // namespace merniks
