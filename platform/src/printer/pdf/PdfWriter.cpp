// cairo's PDF surface draws, pango finds the font through fontconfig and
// shapes each line; cairo embeds the font subset with its Unicode map, so
// the text can be selected, searched and extracted.
#include "printer/pdf/PdfWriter.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#if defined(__SANITIZE_ADDRESS__)
// fontconfig, under pango, leaves some of what it found unreachable until the
// process ends (a bare pango layout does the same), and glibc keeps the
// LOCPATH it was given for the paper's locale: not leaks to report.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:__argz_add_sep\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

namespace printer::detail {
namespace {

// The printer's margins, on every side.
constexpr double kMarginPt = 36.0;
constexpr const char* kFontFamily = "DejaVu Sans Mono";

struct Output {
    int fd;
    int error = 0;
};

cairo_status_t WriteToFd(void* closure, const unsigned char* data, unsigned int length) {
    Output& out = *static_cast<Output*>(closure);
    while (length > 0 && out.error == 0) {
        const ssize_t written = write(out.fd, data, length);
        if (written > 0) {
            data += written;
            length -= static_cast<unsigned int>(written);
        } else if (written == 0 || errno != EINTR) {
            out.error = written == 0 ? EIO : errno;
        }
    }
    return out.error == 0 ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

template <typename T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using Surface = std::unique_ptr<cairo_surface_t, Deleter<cairo_surface_t, cairo_surface_destroy>>;
using Context = std::unique_ptr<cairo_t, Deleter<cairo_t, cairo_destroy>>;
void FreeObject(PangoLayout* layout) { g_object_unref(layout); }
using Layout = std::unique_ptr<PangoLayout, Deleter<PangoLayout, FreeObject>>;
using FontDescription =
    std::unique_ptr<PangoFontDescription, Deleter<PangoFontDescription, pango_font_description_free>>;

// Unhinted metrics, so that 80 advances add up to the line exactly.
void UseLinearMetrics(PangoLayout* layout) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    PangoContext* context = pango_layout_get_context(layout);
    pango_cairo_context_set_font_options(context, options);
    pango_layout_context_changed(layout);
    cairo_font_options_destroy(options);
}

// The font at the size whose 80 columns fill the space between the margins.
FontDescription FontForColumns(PangoLayout* layout, double columnsWidthPt) {
    FontDescription font(pango_font_description_from_string(kFontFamily));
    constexpr double kTrialPt = 100.0;
    pango_font_description_set_absolute_size(font.get(), kTrialPt * PANGO_SCALE);
    pango_layout_set_font_description(layout, font.get());
    const std::string row(kSheetColumns, 'M');
    pango_layout_set_text(layout, row.data(), static_cast<int>(row.size()));
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    const double trialWidthPt = static_cast<double>(logical.width) / PANGO_SCALE;
    pango_font_description_set_absolute_size(font.get(), kTrialPt * columnsWidthPt / trialWidthPt * PANGO_SCALE);
    pango_layout_set_font_description(layout, font.get());
    return font;
}

// Each line on its row, its baseline placed so that the font's ascent and
// descent sit centred in the row.
void DrawSheet(cairo_t* cr, PangoLayout* layout, const Sheet& sheet, double rowPt, double baselinePt) {
    for (size_t row = 0; row < sheet.size(); ++row) {
        if (sheet[row].empty()) continue;
        pango_layout_set_text(layout, sheet[row].data(), static_cast<int>(sheet[row].size()));
        cairo_move_to(cr, kMarginPt, kMarginPt + static_cast<double>(row) * rowPt + baselinePt);
        pango_cairo_show_layout_line(cr, pango_layout_get_line_readonly(layout, 0));
    }
}

}  // namespace

int WritePdf(const std::vector<Sheet>& sheets, const Paper& paper, const std::string& creator, int fd) {
    Output out{fd};
    Surface surface(cairo_pdf_surface_create_for_stream(WriteToFd, &out, paper.widthPt, paper.heightPt));
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, creator.c_str());
    Context cr(cairo_create(surface.get()));
    Layout layout(pango_cairo_create_layout(cr.get()));
    UseLinearMetrics(layout.get());
    const FontDescription font = FontForColumns(layout.get(), paper.widthPt - 2 * kMarginPt);
    PangoFontMetrics* metrics = pango_context_get_metrics(pango_layout_get_context(layout.get()), font.get(), nullptr);
    const double ascentPt = static_cast<double>(pango_font_metrics_get_ascent(metrics)) / PANGO_SCALE;
    const double descentPt = static_cast<double>(pango_font_metrics_get_descent(metrics)) / PANGO_SCALE;
    pango_font_metrics_unref(metrics);
    const double rowPt = (paper.heightPt - 2 * kMarginPt) / kSheetLines;
    const double baselinePt = (rowPt + ascentPt - descentPt) / 2;

    cairo_set_source_rgb(cr.get(), 0, 0, 0);
    for (const Sheet& sheet : sheets) {
        DrawSheet(cr.get(), layout.get(), sheet, rowPt, baselinePt);
        cairo_show_page(cr.get());
    }
    cr.reset();
    cairo_surface_finish(surface.get());
    const cairo_status_t status = cairo_surface_status(surface.get());
    if (out.error != 0) return out.error;
    return status == CAIRO_STATUS_SUCCESS ? 0 : ENOMEM;
}

}  // namespace printer::detail
