# The VGA font: the 8x8, 8x14 and 8x16 glyph tables of Debian's seabios VGA
# ROM, found and checked at build time by a small generator and written out as
# C++ tables. VGA_FONT_SOURCE names the generated source.
set(VGA_FONT_ROM "/usr/share/seabios/vgabios-stdvga.bin" CACHE FILEPATH "seabios VGA ROM holding the video font")
if(NOT EXISTS "${VGA_FONT_ROM}")
  message(FATAL_ERROR "VGA font: ${VGA_FONT_ROM} not found. Install Debian's seabios package "
                      "(apt-get install seabios) or set VGA_FONT_ROM to its vgabios-stdvga.bin.")
endif()

marbleon_build_tool(vga_font_generator ${CMAKE_CURRENT_LIST_DIR}/FontGenerator.cpp)
set(VGA_FONT_SOURCE ${CMAKE_CURRENT_BINARY_DIR}/VgaFont.cpp)
add_custom_command(
  OUTPUT ${VGA_FONT_SOURCE}
  COMMAND vga_font_generator ${VGA_FONT_ROM} ${VGA_FONT_SOURCE}
  DEPENDS vga_font_generator ${VGA_FONT_ROM}
  COMMENT "Extracting the VGA font from ${VGA_FONT_ROM}"
  VERBATIM)
