// Tests of renderer names, the remembered renderer, the order tried and the launcher.
#include <gtest/gtest.h>

#include <map>

#include "crash/crash_report.h"
#include "crash/native_crash_report.h"
#include "program/test_folder.h"
#include "renderer/current_renderer.h"
#include "renderer/renderer_memory.h"
#include "renderer/renderer_order.h"
#include "window/start_window.h"

namespace {

using namespace qorvel;

// Blanks on either side and upper case do not matter, and several spellings share one code. An
// unknown or empty name gives kNoRenderer instead of an error, so a caller has to check for that
// value.
TEST(ProgramRenderer, NamesAndRequests) {
    EXPECT_EQ(parse_renderer("DX12 "), kRendererDx12);
    EXPECT_EQ(parse_renderer(" d3d12"), kRendererDx12);
    EXPECT_EQ(parse_renderer("DirectX"), kRendererDx12);
    EXPECT_EQ(parse_renderer("vk"), kRendererVulkan);
    EXPECT_EQ(parse_renderer("gles"), kRendererGles);
    EXPECT_EQ(parse_renderer("OpenGLES"), kRendererGles);
    EXPECT_EQ(parse_renderer("opengl"), kRendererOpenGl);
    EXPECT_EQ(parse_renderer("glow"), kRendererOpenGl);
    EXPECT_EQ(parse_renderer("metal"), kNoRenderer);
    EXPECT_EQ(parse_renderer(""), kNoRenderer);
    EXPECT_EQ(renderer_display_name(kRendererGles), "OpenGL ES");
    EXPECT_EQ(renderer_display_name(kNoRenderer), "none");
    // The short name words a missing renderer differently from the display name, so the two
    // functions cannot replace each other.
    EXPECT_EQ(renderer_short_name(kNoRenderer), "none yet");
}

TEST(ProgramRendererMemory, ReadAndWrittenForms) {
    // The carriage return of a Windows line end must not become part of the last name.
    EXPECT_EQ(parse_avoided_renderers("avoid=dx12\r\n"), std::vector<RendererCode>{kRendererDx12});
    // Several avoid lines add up in file order, other lines are skipped, blanks around a name are
    // dropped and the unknown "metal" is left out.
    EXPECT_EQ(parse_avoided_renderers("avoid=vulkan\nother\navoid= DX12 ,metal\n"),
              (std::vector<RendererCode>{kRendererVulkan, kRendererDx12}));
    // Unlike the names, the key is strict: it has to be lower case and stand at the very start of
    // its line.
    EXPECT_TRUE(parse_avoided_renderers("AVOID=dx12\n avoid=vulkan\n").empty());
    // In this list "gl" means OpenGL ES, while "opengl" and "glow" mean kRendererOpenGl. The
    // parser also keeps duplicates.
    EXPECT_EQ(parse_avoided_renderers("avoid=gl,gl"), (std::vector<RendererCode>{kRendererGles, kRendererGles}));
    const RendererCode two[] = {kRendererDx12, kRendererVulkan};
    EXPECT_EQ(avoided_renderers_text(two), "avoid=dx12,vulkan\n");
    // An empty list still writes the key.
    EXPECT_EQ(avoided_renderers_text({}), "avoid=\n");

    const auto folder = qorvel_test::make_scratch_folder("memory");
    // A file that does not exist reads as an empty list, so a first start needs no special case.
    EXPECT_TRUE(read_avoided_renderers(folder / "renderer.txt").empty());
    write_avoided_renderers(folder / "renderer.txt", two);
    // Bare numbers stand for the codes from here on: 0 is dx12, 1 vulkan, 2 OpenGL ES and 3 glow.
    // Renumbering the constants would break these expectations.
    EXPECT_EQ(read_avoided_renderers(folder / "renderer.txt"), (std::vector<RendererCode>{0, 1}));
}

// Takes the memory as file text, so each case runs the parser and the ordering together.
std::vector<RendererCode> candidates(std::optional<RendererCode> request, std::string_view memory) {
    return renderer_order(request, parse_avoided_renderers(memory)).candidates;
}

TEST(ProgramRendererOrder, RequestsAndAvoidedRenderers) {
    using V = std::vector<RendererCode>;
    // OpenGL ES, code 2, is not in the default order; in these cases it appears only when it is
    // requested.
    EXPECT_EQ(candidates(std::nullopt, ""), (V{0, 1, 3}));
    // A request moves to the front and the others keep their order, so 0, 1, 3 becomes 1, 0, 3.
    EXPECT_EQ(candidates(requested_renderer(std::string("vk"), nullptr), ""), (V{1, 0, 3}));
    EXPECT_EQ(candidates(requested_renderer(std::string("GLES "), nullptr), ""), (V{2, 0, 1, 3}));
    // A name that cannot be parsed leaves the default order instead of stopping the start.
    EXPECT_EQ(candidates(requested_renderer(std::string("metal"), nullptr), ""), (V{0, 1, 3}));
    // An empty option is a request of nothing: the environment is not read.
    EXPECT_EQ(requested_renderer(std::string(""), "vulkan"), std::nullopt);
    // The environment counts only when the option is absent altogether.
    EXPECT_EQ(requested_renderer(std::nullopt, "vulkan"), kRendererVulkan);
    // Avoided renderers move to the end but stay in the list, so they are still tried if the
    // others fail.
    EXPECT_EQ(candidates(std::nullopt, "avoid=dx12\r\n"), (V{1, 3, 0}));
    // The memory names vulkan first, yet the tail is 0, 1: avoided renderers keep the default
    // order among themselves.
    EXPECT_EQ(candidates(std::nullopt, "avoid=vulkan\navoid= DX12 ,metal\n"), (V{3, 0, 1}));
    EXPECT_EQ(candidates(std::nullopt, "AVOID=dx12\n"), (V{0, 1, 3}));
    // An explicit request beats the memory: dx12 stays in front although it is avoided.
    EXPECT_EQ(candidates(kRendererDx12, "avoid=dx12\n"), (V{0, 1, 3}));
    // With every default renderer avoided the memory no longer prefers one, so the default order
    // returns and reset_memory tells the caller to clear the list.
    const RendererOrder all = renderer_order(std::nullopt, parse_avoided_renderers("avoid=dx12,vulkan,glow\n"));
    EXPECT_TRUE(all.reset_memory);
    EXPECT_EQ(all.candidates, (V{0, 1, 3}));
    EXPECT_EQ(renderer_names(all.candidates), "dx12, vulkan, glow");
}

// A launcher whose renderers are scripted: each attempt either fails at once,
// opens the window and closes normally, or opens it and fails later.
struct FakeLauncher {
    // The first value fails before the app is created, the last one after it; apps_created tells
    // the two apart.
    enum class Outcome { fail, close, fail_after_open };
    // A renderer without an entry fails at once, so a test lists only those that open.
    std::map<RendererCode, Outcome> outcomes;
    std::vector<std::string> log;
    std::vector<RendererCode> attempts;
    std::vector<RendererCode> memory;
    bool memory_written = false;
    int apps_created = 0;

    // The callbacks capture this, so the FakeLauncher has to outlive the services made from it.
    LauncherServices services() {
        LauncherServices s;
        s.runner = [this](const WindowOptions& options, const AppCreator& create) -> std::expected<void, std::string> {
            attempts.push_back(options.renderer);
            // Checked inside the attempt, because the launcher must set the current renderer
            // before it calls the runner.
            EXPECT_EQ(current_renderer(), options.renderer);
            const Outcome outcome = outcomes.count(options.renderer) ? outcomes[options.renderer] : Outcome::fail;
            if (outcome == Outcome::fail) return std::unexpected(std::string("no driver"));
            UiContext context;
            auto app = create(context);
            ++apps_created;
            if (outcome == Outcome::fail_after_open) return std::unexpected(std::string("device lost"));
            return {};
        };
        s.log = [this](std::string_view line) { log.emplace_back(line); };
        s.read_avoided = [this] { return memory; };
        s.write_avoided = [this](std::span<const RendererCode> codes) {
            memory.assign(codes.begin(), codes.end());
            // Tells an empty list that was written from no write at all.
            memory_written = true;
        };
        // Keeps a variable set on the test machine from changing the order.
        s.renderer_environment = []() -> const char* { return nullptr; };
        return s;
    }
};

TEST(ProgramWindowLauncher, FallsBackAndLogsEachAttempt) {
    FakeLauncher fake;
    fake.outcomes[kRendererVulkan] = FakeLauncher::Outcome::close;
    LaunchOptions options;
    ASSERT_TRUE(start_window(options, fake.services()));
    EXPECT_EQ(fake.attempts, (std::vector<RendererCode>{0, 1}));
    ASSERT_EQ(fake.log.size(), 3u);
    EXPECT_EQ(fake.log[0], "start QORVEL Orvane 1.5.0; renderers to try: dx12, vulkan, glow");
    EXPECT_EQ(fake.log[1], "renderer dx12 did not start: no driver");
    EXPECT_EQ(fake.log[2], "closed normally (renderer vulkan)");
    // A renderer that merely fails to start is not remembered as avoided.
    EXPECT_FALSE(fake.memory_written);
}

TEST(ProgramWindowLauncher, EveryRendererFailing) {
    FakeLauncher fake;
    // All default renderers are avoided, which leads to the reset of the memory.
    fake.memory = {0, 1, 3};
    const auto result = start_window(LaunchOptions{}, fake.services());
    ASSERT_FALSE(result);
    // Each attempt fails with the same text, so this shows that the error is passed on, not which
    // attempt it came from.
    EXPECT_EQ(result.error(), "no driver");
    EXPECT_TRUE(fake.memory_written);
    EXPECT_TRUE(fake.memory.empty());
    EXPECT_EQ(fake.attempts, (std::vector<RendererCode>{0, 1, 3}));
}

TEST(ProgramWindowLauncher, AWindowThatFailedLaterIsReopenedOnlyForInteractiveRuns) {
    FakeLauncher interactive;
    interactive.outcomes[kRendererDx12] = FakeLauncher::Outcome::fail_after_open;
    interactive.outcomes[kRendererVulkan] = FakeLauncher::Outcome::close;
    ASSERT_TRUE(start_window(LaunchOptions{}, interactive.services()));
    // One app for dx12, which opened and then failed, and a second one for vulkan.
    EXPECT_EQ(interactive.apps_created, 2);

    // A script run must not run its steps a second time on the next renderer.
    FakeLauncher scripted;
    scripted.outcomes[kRendererDx12] = FakeLauncher::Outcome::fail_after_open;
    scripted.outcomes[kRendererVulkan] = FakeLauncher::Outcome::close;
    LaunchOptions options;
    options.mode = ScriptedMode{};
    const auto result = start_window(options, scripted.services());
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), "device lost");
    EXPECT_EQ(scripted.attempts, std::vector<RendererCode>{0});
    EXPECT_EQ(scripted.apps_created, 1);
}

TEST(ProgramNativeCrash, OnlyCrashesOutsideWorkersMarkTheRenderer) {
    const auto folder = qorvel_test::make_scratch_folder("native");
    // Sets the folder that crash_paths describes, so it has to run before the paths are read.
    prepare_crash_paths(folder);
    const CrashPaths& paths = crash_paths();

    // The last field is false for a crash in a worker and true for one outside, and it decides
    // whether the renderer is blamed.
    NativeCrash worker{kAccessViolation, 0x1234, "unknown module", false};
    report_native_crash(worker, paths, kRendererOpenGl);
    EXPECT_FALSE(std::filesystem::exists(folder / "renderer.txt"));

    NativeCrash window{kAccessViolation, 0x1234, "unknown module", true};
    report_native_crash(window, paths, kRendererOpenGl);
    EXPECT_EQ(qorvel_test::read_file(folder / "renderer.txt"), "avoid=glow\n");
    report_native_crash(window, paths, kRendererOpenGl);  // listed once only
    EXPECT_EQ(qorvel_test::read_file(folder / "renderer.txt"), "avoid=glow\n");
    report_native_crash(window, paths, kNoRenderer);  // nothing tried yet: untouched
    EXPECT_EQ(qorvel_test::read_file(folder / "renderer.txt"), "avoid=glow\n");

    std::size_t reports = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // The folder also holds renderer.txt and qorvel.log, which are no reports.
        if (entry.path().filename().string().starts_with("crash-")) {
            ++reports;
            const std::string text = qorvel_test::read_file(entry.path());
            EXPECT_NE(text.find("kind: native crash\nexception: 0xC0000005 access violation\naddress: 0x1234\n"
                                "module: unknown module\n"),
                      std::string::npos);
        }
    }
    // Each of the four calls leaves its own report, even the worker crash and the one without a
    // renderer, so names must differ for crashes in quick succession.
    EXPECT_EQ(reports, 4u);
    const std::string log = qorvel_test::read_file(folder / "qorvel.log");
    EXPECT_NE(log.find(" native crash 0xC0000005 in unknown module; report " + folder.string() + "/crash-"),
              std::string::npos);
}

}  // namespace
