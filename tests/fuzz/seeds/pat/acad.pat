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
*ANSI33, Bronze, brass, copper: lines at 45 degrees, every other dashed
45, 0,0, 0,.25
45, .176776695,0, 0,.25, .125,-.0625
*ANSI34, Plastic, rubber: sets of four lines at 45 degrees
45, 0,0, 0,.75
45, .176776695,0, 0,.75
45, .353553391,0, 0,.75
45, .530330086,0, 0,.75
*ANSI35, Fire brick, refractory: lines at 45 degrees, every other dash and dot
45, 0,0, 0,.25
45, .176776695,0, 0,.25, .3125,-.0625,0,-.0625
*ANSI36, Marble, slate, glass: dashes and dots at 45 degrees
45, 0,0, .21875,.125, .3125,-.0625,0,-.0625
*ANSI38, Aluminium: lines at 45 degrees crossed by dashes
45, 0,0, 0,.125
135, 0,0, .25,.125, .3125,-.1875
*ACAD_ISO05W100, Long dash and two dots
0, 0,0, 0,.2, .96,-.12,0,-.12,0,-.12
*ACAD_ISO06W100, Long dash and three dots
0, 0,0, 0,.2, .96,-.12,0,-.12,0,-.12,0,-.12
*ACAD_ISO07W100, Dots
0, 0,0, 0,.2, 0,-.12
*ACAD_ISO08W100, Long dash and short dash
0, 0,0, 0,.2, .96,-.12,.24,-.12
*ACAD_ISO09W100, Long dash and two short dashes
0, 0,0, 0,.2, .96,-.12,.24,-.12,.24,-.12
*ACAD_ISO10W100, Dash and dot
0, 0,0, 0,.2, .48,-.12,0,-.12
*ACAD_ISO11W100, Two dashes and dot
0, 0,0, 0,.2, .48,-.12,.48,-.12,0,-.12
*ACAD_ISO12W100, Dash and two dots
0, 0,0, 0,.2, .48,-.12,0,-.12,0,-.12
*ACAD_ISO13W100, Two dashes and two dots
0, 0,0, 0,.2, .48,-.12,.48,-.12,0,-.12,0,-.12
*ACAD_ISO14W100, Dash and three dots
0, 0,0, 0,.2, .48,-.12,0,-.12,0,-.12,0,-.12
*ACAD_ISO15W100, Two dashes and three dots
0, 0,0, 0,.2, .48,-.12,.48,-.12,0,-.12,0,-.12,0,-.12
