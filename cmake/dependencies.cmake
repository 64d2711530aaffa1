# Third-party libraries, all from Debian packages (scripts/install-deps.sh).
find_package(PkgConfig REQUIRED)
find_package(GTest REQUIRED)
pkg_check_modules(GMP REQUIRED IMPORTED_TARGET gmpxx gmp)
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
find_package(ICU REQUIRED COMPONENTS uc i18n)
find_package(fmt REQUIRED)
find_package(Boost 1.81 REQUIRED COMPONENTS json)
if(QO_BENCH)
  find_package(benchmark REQUIRED)
endif()

# The qorvel window: GLFW and Dear ImGui (Debian's static libimgui with its
# GLFW, OpenGL 3 and Vulkan back ends; its FreeType rasteriser stays unused),
# the Vulkan loader, EGL and the GL libraries beneath the back ends.
pkg_check_modules(GLFW REQUIRED IMPORTED_TARGET glfw3)
pkg_check_modules(VULKAN REQUIRED IMPORTED_TARGET vulkan)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(OPENGL REQUIRED IMPORTED_TARGET gl)
# imgui.pc brings the stb libraries its font atlas is built with.
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
find_path(IMGUI_BACKENDS_DIR imgui_impl_glfw.h PATH_SUFFIXES imgui/backends REQUIRED)
if(NOT TARGET qo_imgui)
  add_library(qo_imgui INTERFACE)
  # The back-end headers include "imgui.h" by name; SYSTEM keeps the
  # library's own warnings out of ours.
  target_include_directories(qo_imgui SYSTEM INTERFACE ${IMGUI_INCLUDE_DIRS} ${IMGUI_BACKENDS_DIR})
  target_link_libraries(qo_imgui INTERFACE PkgConfig::IMGUI
    PkgConfig::GLFW PkgConfig::VULKAN PkgConfig::EGL PkgConfig::OPENGL ${CMAKE_DL_LIBS})
endif()

find_package(Threads REQUIRED)

# Figures: librsvg over cairo and Pango, with a private fontconfig database.
pkg_check_modules(RSVG REQUIRED IMPORTED_TARGET librsvg-2.0)
# The figure check of the tests parses every SVG with libxml2.
pkg_check_modules(LIBXML2 REQUIRED IMPORTED_TARGET libxml-2.0)
pkg_check_modules(PANGO REQUIRED IMPORTED_TARGET pangocairo pangofc)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
