// cairo's PDF surface draws, pango finds the font through fontconfig and
// shapes each line; cairo embeds the font subset with its Unicode map, so
// the text can be selected, searched and extracted.
#include "printer/pdf/PdfWriter.h"

#include <unistd.h>

#include <cerrno>
#include <memory>

#include "Messages.h"
#include "printer/pdf/PdfLibrary.h"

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

// Used only once WritePdf has found the library.
const PdfLibrary& Pdf() { return *LoadPdfLibrary(nullptr); }

struct Free {
    void operator()(cairo_surface_t* surface) const { Pdf().cairo_surface_destroy(surface); }
    void operator()(cairo_t* cr) const { Pdf().cairo_destroy(cr); }
    void operator()(PangoLayout* layout) const { Pdf().g_object_unref(layout); }
    void operator()(PangoFontDescription* font) const { Pdf().pango_font_description_free(font); }
};
using Surface = std::unique_ptr<cairo_surface_t, Free>;
using Context = std::unique_ptr<cairo_t, Free>;
using Layout = std::unique_ptr<PangoLayout, Free>;
using FontDescription = std::unique_ptr<PangoFontDescription, Free>;

// Unhinted metrics, so that 80 advances add up to the line exactly.
void UseLinearMetrics(PangoLayout* layout) {
    const PdfLibrary& pdf = Pdf();
    cairo_font_options_t* options = pdf.cairo_font_options_create();
    pdf.cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pdf.cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    PangoContext* context = pdf.pango_layout_get_context(layout);
    pdf.pango_cairo_context_set_font_options(context, options);
    // Glyphs at their exact advances: pango puts them on whole points by
    // default, which makes 80 columns of the fitted size too wide for the page.
    pdf.pango_context_set_round_glyph_positions(context, FALSE);
    pdf.pango_layout_context_changed(layout);
    pdf.cairo_font_options_destroy(options);
}

// The font at the size whose 80 columns fill the space between the margins.
FontDescription FontForColumns(PangoLayout* layout, double columnsWidthPt) {
    const PdfLibrary& pdf = Pdf();
    FontDescription font(pdf.pango_font_description_from_string(kFontFamily));
    constexpr double kTrialPt = 100.0;
    pdf.pango_font_description_set_absolute_size(font.get(), kTrialPt * PANGO_SCALE);
    pdf.pango_layout_set_font_description(layout, font.get());
    const std::string row(kSheetColumns, 'M');
    pdf.pango_layout_set_text(layout, row.data(), static_cast<int>(row.size()));
    PangoRectangle logical;
    pdf.pango_layout_get_extents(layout, nullptr, &logical);
    const double trialWidthPt = static_cast<double>(logical.width) / PANGO_SCALE;
    pdf.pango_font_description_set_absolute_size(font.get(), kTrialPt * columnsWidthPt / trialWidthPt * PANGO_SCALE);
    pdf.pango_layout_set_font_description(layout, font.get());
    return font;
}

// Each line on its row, its baseline placed so that the font's ascent and
// descent sit centred in the row.
void DrawSheet(cairo_t* cr, PangoLayout* layout, const Sheet& sheet, double rowPt, double baselinePt) {
    const PdfLibrary& pdf = Pdf();
    for (size_t row = 0; row < sheet.size(); ++row) {
        if (sheet[row].empty()) continue;
        pdf.pango_layout_set_text(layout, sheet[row].data(), static_cast<int>(sheet[row].size()));
        pdf.cairo_move_to(cr, kMarginPt, kMarginPt + static_cast<double>(row) * rowPt + baselinePt);
        pdf.pango_cairo_show_layout_line(cr, pdf.pango_layout_get_line_readonly(layout, 0));
    }
}

}  // namespace

int PdfLibraryProblem() {
    const char* why = "";
    if (LoadPdfLibrary(&why)) return 0;
    static bool told = false;
    if (!told) plat::detail::Tell(std::string("cannot make PDFs: ") + why);
    told = true;
    return ENODEV;
}

int WritePdf(const std::vector<Sheet>& sheets, const Paper& paper, const std::string& creator, int fd) {
    if (const int problem = PdfLibraryProblem()) return problem;
    const PdfLibrary& pdf = Pdf();
    Output out{fd};
    Surface surface(pdf.cairo_pdf_surface_create_for_stream(WriteToFd, &out, paper.widthPt, paper.heightPt));
    pdf.cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, creator.c_str());
    Context cr(pdf.cairo_create(surface.get()));
    Layout layout(pdf.pango_cairo_create_layout(cr.get()));
    UseLinearMetrics(layout.get());
    const FontDescription font = FontForColumns(layout.get(), paper.widthPt - 2 * kMarginPt);
    PangoFontMetrics* metrics = pdf.pango_context_get_metrics(pdf.pango_layout_get_context(layout.get()), font.get(), nullptr);
    const double ascentPt = static_cast<double>(pdf.pango_font_metrics_get_ascent(metrics)) / PANGO_SCALE;
    const double descentPt = static_cast<double>(pdf.pango_font_metrics_get_descent(metrics)) / PANGO_SCALE;
    pdf.pango_font_metrics_unref(metrics);
    const double rowPt = (paper.heightPt - 2 * kMarginPt) / kSheetLines;
    const double baselinePt = (rowPt + ascentPt - descentPt) / 2;

    pdf.cairo_set_source_rgb(cr.get(), 0, 0, 0);
    for (const Sheet& sheet : sheets) {
        DrawSheet(cr.get(), layout.get(), sheet, rowPt, baselinePt);
        pdf.cairo_show_page(cr.get());
    }
    cr.reset();
    pdf.cairo_surface_finish(surface.get());
    const cairo_status_t status = pdf.cairo_surface_status(surface.get());
    if (out.error != 0) return out.error;
    return status == CAIRO_STATUS_SUCCESS ? 0 : ENOMEM;
}

}  // namespace printer::detail
