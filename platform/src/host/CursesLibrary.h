// ncurses (and the terminfo library it stands on) opened when a program
// first shows its text screen in a terminal: the window, headless and
// graphics terminal runs never load it.
#pragma once
#define _XOPEN_SOURCE_EXTENDED 1
#define NCURSES_NOMACROS 1
#include <ncursesw/curses.h>

#include "RunTimeLibrary.h"

namespace plat::host {

#define MARBLEON_CURSES_FUNCTIONS(X)                                                                       \
    X(newterm) X(set_term) X(delscreen) X(endwin) X(cbreak) X(noecho) X(nonl) X(keypad) X(nodelay)          \
    X(set_escdelay) X(idlok) X(scrollok) X(clearok) X(leaveok) X(curs_set) X(has_colors) X(start_color)     \
    X(assume_default_colors) X(init_pair) X(setcchar) X(wadd_wch) X(wmove) X(wrefresh) X(wscrl)             \
    X(wsetscrreg) X(wtimeout) X(wget_wch) X(keyname) X(beep) X(stdscr) X(LINES) X(COLS) X(COLORS)          \
    X(COLOR_PAIRS)

// Functions, and the variables (stdscr, LINES, COLS, COLORS, COLOR_PAIRS)
// as pointers to them.
struct CursesLibrary {
    MARBLEON_CURSES_FUNCTIONS(MARBLEON_FUNCTION_POINTER)
    void FindAll(detail::SharedObjects& objects) { MARBLEON_CURSES_FUNCTIONS(MARBLEON_FIND_FUNCTION) }
};

// The library with everything found, or null; *error then says why.
inline const CursesLibrary* LoadCurses(const char** error) {
    return detail::LoadLibrary<CursesLibrary>({"libncursesw.so.6", "libtinfo.so.6"}, error);
}

}  // namespace plat::host
