# Placeholder until the font generator lands: VGA_FONT_SOURCE names the generated source.
set(VGA_FONT_SOURCE "")
