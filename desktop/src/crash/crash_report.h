// The texts of crash reports. Every report starts with the environment
// block:
//
//   QORVEL Orvane 1.5.0 (linux x86_64)
//   renderer: gl
//   time: 2026-12-12 17:40:55 UTC
//
// then "kind: panic" with thread, message, location and backtrace, or
// "kind: native crash" with the exception code, its name, the faulting
// address and the module text. Native crashes are signals here; they are
// reported under the exception codes the reports have always used.
//
// The builders write into a FixedText, so the signal handler shares them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "identity/program_identity.h"
#include "log/fixed_text.h"
#include "log/utc_time.h"
#include "renderer/renderer_code.h"

namespace qorvel {

// The operating system and processor the program was built for, and so runs
// on, in the lower-case words reports use ("linux", "x86_64").
#if defined(__linux__)
inline constexpr std::string_view kOperatingSystem = "linux";
#elif defined(__APPLE__)
inline constexpr std::string_view kOperatingSystem = "macos";
#elif defined(_WIN32)
inline constexpr std::string_view kOperatingSystem = "windows";
#else
inline constexpr std::string_view kOperatingSystem = "unknown";
#endif
#if defined(__x86_64__) || defined(_M_X64)
inline constexpr std::string_view kProcessor = "x86_64";
#elif defined(__aarch64__) || defined(_M_ARM64)
inline constexpr std::string_view kProcessor = "aarch64";
#elif defined(__i386__) || defined(_M_IX86)
inline constexpr std::string_view kProcessor = "x86";
#else
inline constexpr std::string_view kProcessor = "unknown";
#endif

// The environment block. `title` is app_title().
template <std::size_t N>
void put_environment_block(FixedText<N>& out, std::string_view title, RendererCode renderer, const UtcTime& time);

std::string environment_text(std::string_view title, RendererCode renderer, const UtcTime& time);

// The environment block of now, with the program's title and the current
// renderer.
std::string environment_text();

// Everything after the environment block of a panic report.
std::string panic_report_body(std::string_view thread, std::string_view message, std::string_view location,
                              std::string_view backtrace);

inline constexpr std::uint32_t kAccessViolation = 0xC0000005;
inline constexpr std::uint32_t kStackOverflow = 0xC00000FD;
inline constexpr std::uint32_t kIllegalInstruction = 0xC000001D;
inline constexpr std::uint32_t kFastFail = 0xC0000409;
inline constexpr std::uint32_t kIntegerDivideByZero = 0xC0000094;
inline constexpr std::uint32_t kIntegerOverflow = 0xC0000095;
inline constexpr std::uint32_t kFloatDivideByZero = 0xC000008E;
inline constexpr std::uint32_t kFloatInvalid = 0xC0000090;

// "access violation", "stack overflow", "illegal instruction",
// "fast fail (stack buffer overrun or abort)", else "exception".
std::string_view exception_name(std::uint32_t code);

// The exception code of a fatal signal: SIGSEGV and SIGBUS an access
// violation (a stack overflow when the fault lies at the thread's stack
// limit), SIGILL an illegal instruction, SIGABRT a fast fail, SIGFPE by its
// cause (integer division by zero, integer overflow, float division by zero,
// other float faults).
std::uint32_t exception_code_of_signal(int signal, int signal_code, bool at_stack_limit);

// Everything after the environment block of a native crash report.
template <std::size_t N>
void put_native_crash_body(FixedText<N>& out, std::uint32_t code, std::uint64_t address, std::string_view module);

// ---------------------------------------------------------------------------

template <std::size_t N>
void put_environment_block(FixedText<N>& out, std::string_view title, RendererCode renderer, const UtcTime& time) {
    char time_text[kUtcTextCapacity];
    out << title << ' ' << kProgramVersion << " (" << kOperatingSystem << ' ' << kProcessor << ")\nrenderer: "
        << renderer_short_name(renderer) << "\ntime: " << std::string_view(time_text, format_utc_time(time, time_text))
        << '\n';
}

template <std::size_t N>
void put_native_crash_body(FixedText<N>& out, std::uint32_t code, std::uint64_t address, std::string_view module) {
    out << "kind: native crash\nexception: 0x";
    out.hex(code, true, 8);
    out << ' ' << exception_name(code) << "\naddress: 0x";
    out.hex(address, false);
    out << "\nmodule: " << module << '\n';
}

}  // namespace qorvel
