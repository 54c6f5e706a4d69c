// The program's cursors, 32 x 32: '#' black, '.' white, ' ' transparent.
// The drawings come from tools/pictures/ (make_pictures.py writes this file).
#include "resources/resource_tables.h"

#include "resources/ids.h"

using namespace ids;

namespace {

// Context help: the arrow with a question mark; hot spot at the arrow's tip.
constexpr const char* kHelp[] = {
    "#                               ",
    "##          ......              ",
    "#.#        ..####..             ",
    "#..#       .##..##.             ",
    "#...#      .##..##.             ",
    "#....#      .. .##.             ",
    "#.....#       .##..             ",
    "#......#     .##..              ",
    "#.......#    .##.               ",
    "#........#   ....               ",
    "#.....#####  .##.               ",
    "#..#..#      .##.               ",
    "#.# #..#     ....               ",
    "##  #..#                        ",
    "     #..#                       ",
    "     #..#                       ",
    "      ##                        ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
};

// Moving a field code: a pointing hand; hot spot at the fingertip.
constexpr const char* kHand[] = {
    "     ##                         ",
    "    #..#                        ",
    "    #..#                        ",
    "    #..#                        ",
    "    #..#                        ",
    "    #..###                      ",
    "    #..#..###                   ",
    "    #..#..#..##                 ",
    " ## #..#..#..#.#                ",
    "#..##........#..#               ",
    "#...#...........#               ",
    " #..............#               ",
    "  #.............#               ",
    "  #............#                ",
    "   #...........#                ",
    "   #..........#                 ",
    "    #.........#                 ",
    "    #.........#                 ",
    "    ###########                 ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
};

// Each entry gives a number, a name, width and height, the hot spot's x and y, and the drawing.
// The help cursor is known by its number and has a null name; the hand is known by its name and
// has 0 for a number, so code that compares names has to allow for the null. The size must agree
// with the drawing, 32 strings of 32 characters. The hot spot counts from 0 at the top left: the
// hand's 5, 0 is the left one of the two black pixels in its first row, and 0, 0 is the arrow's
// tip.
constexpr TCursorResource kCursors[] = {
    {IDCUR_HELP, nullptr, 32, 32, 0, 0, kHelp},
    {0, IDCUR_HAND_NAME, 32, 32, 5, 0, kHand},
};

}  // namespace

// The span looks straight at the constant array, which lasts as long as the program, so callers
// may keep it and the drawings' pointers without copying. Its length comes from the array, so a
// new cursor needs just its drawing and its entry above. If a drawing is moved within its 32 x 32
// grid, its hot spot has to move with it.
std::span<const TCursorResource> Cursors() { return kCursors; }
