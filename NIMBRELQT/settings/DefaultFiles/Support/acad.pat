;; Tessarine hatch patterns, imperial drawings (inches).
;; *NAME, description
;; angle, x, y, offset along the line, offset to the next line [, dash, gap, ...]
*SOLID, Solid fill
45, 0,0, 0,.125
*ANSI31, Iron, brick, stone masonry: lines at 45 degrees
45, 0,0, 0,.125
*ANSI32, Steel: pairs of lines at 45 degrees
45, 0,0, 0,.375
45, .176776695,0, 0,.375
*ANSI37, Lead, zinc, magnesium: crossing lines at 45 degrees
45, 0,0, 0,.125
135, 0,0, 0,.125
*LINE, Horizontal lines
0, 0,0, 0,.125
*NET, Square grid
0, 0,0, 0,.125
90, 0,0, 0,.125
*DASH, Dashed horizontal lines
0, 0,0, .125,.125, .125,-.125
*BRICK, Courses of bricks
0, 0,0, 0,.25
90, 0,0, .25,.25, .25,-.25
90, .25,0, .25,.25, -.25,.25
*ACAD_ISO02W100, Dashed lines
0, 0,0, 0,.2, .48,-.12
*ACAD_ISO03W100, Dashes with long gaps
0, 0,0, 0,.2, .48,-.72
*ACAD_ISO04W100, Long dash and dot
0, 0,0, 0,.2, .96,-.12,0,-.12
