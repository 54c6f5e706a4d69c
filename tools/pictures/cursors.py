"""The program's cursors, 32 x 32 monochrome: '#' black, '.' white, ' ' clear."""

ARROW = """
#
##
#.#
#..#
#...#
#....#
#.....#
#......#
#.......#
#........#
#.....#####
#..#..#
#.# #..#
##  #..#
     #..#
     #..#
      ##
"""

QUESTION = """
 ...... 
..####..
.##..##.
.##..##.
 .. .##.
   .##..
  .##.. 
  .##.  
  ....  
  .##.  
  .##.  
  ....  
"""

HAND = """
     ##
    #..#
    #..#
    #..#
    #..#
    #..###
    #..#..###
    #..#..#..##
 ## #..#..#..#.#
#..##........#..#
#...#...........#
 #..............#
  #.............#
  #............#
   #...........#
   #..........#
    #.........#
    #.........#
    ###########
"""


def stamp(grid, x0, y0, art):
    for dy, row in enumerate(art.strip("\n").split("\n")):
        for dx, ch in enumerate(row):
            if ch != " ":
                grid[y0 + dy][x0 + dx] = ch


def cursor(*parts):
    grid = [[" "] * 32 for _ in range(32)]
    for x, y, art in parts:
        stamp(grid, x, y, art)
    return ["".join(r) for r in grid]


# (name of the id or name, comment, hot spot, rows)
CURSORS = [
    ("IDCUR_HELP", "Context help: the arrow with a question mark; hot spot at the arrow's tip",
     (0, 0), cursor((0, 0, ARROW), (11, 1, QUESTION))),
    ("IDCUR_HAND_NAME", "Moving a field code: a pointing hand; hot spot at the fingertip",
     (5, 0), cursor((0, 0, HAND))),
]
