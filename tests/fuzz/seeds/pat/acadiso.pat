;; Tessarine hatch patterns, metric drawings (millimetres).
;; *NAME, description
;; angle, x, y, offset along the line, offset to the next line [, dash, gap, ...]
*SOLID, Solid fill
45, 0,0, 0,3.175
*ANSI31, Iron, brick, stone masonry: lines at 45 degrees
45, 0,0, 0,3.175
*ANSI32, Steel: pairs of lines at 45 degrees
45, 0,0, 0,9.525
45, 4.490128053,0, 0,9.525
*ANSI37, Lead, zinc, magnesium: crossing lines at 45 degrees
45, 0,0, 0,3.175
135, 0,0, 0,3.175
*LINE, Horizontal lines
0, 0,0, 0,3.175
*NET, Square grid
0, 0,0, 0,3.175
90, 0,0, 0,3.175
*DASH, Dashed horizontal lines
0, 0,0, 3.175,3.175, 3.175,-3.175
*BRICK, Courses of bricks
0, 0,0, 0,6.35
90, 0,0, 6.35,6.35, 6.35,-6.35
90, 6.35,0, 6.35,6.35, -6.35,6.35
*ACAD_ISO02W100, Dashed lines
0, 0,0, 0,5, 12,-3
*ACAD_ISO03W100, Dashes with long gaps
0, 0,0, 0,5, 12,-18
*ACAD_ISO04W100, Long dash and dot
0, 0,0, 0,5, 24,-3,.5,-3
*ANSI33, Bronze, brass, copper: lines at 45 degrees, every other dashed
45, 0,0, 0,6.35
45, 4.490128053,0, 0,6.35, 3.175,-1.5875
*ANSI34, Plastic, rubber: sets of four lines at 45 degrees
45, 0,0, 0,19.05
45, 4.490128053,0, 0,19.05
45, 8.980256131,0, 0,19.05
45, 13.470384184,0, 0,19.05
*ANSI35, Fire brick, refractory: lines at 45 degrees, every other dash and dot
45, 0,0, 0,6.35
45, 4.490128053,0, 0,6.35, 7.9375,-1.5875,0,-1.5875
*ANSI36, Marble, slate, glass: dashes and dots at 45 degrees
45, 0,0, 5.55625,3.175, 7.9375,-1.5875,0,-1.5875
*ANSI38, Aluminium: lines at 45 degrees crossed by dashes
45, 0,0, 0,3.175
135, 0,0, 6.35,3.175, 7.9375,-4.7625
*ACAD_ISO05W100, Long dash and two dots
0, 0,0, 0,5, 24,-3,.5,-3,.5,-3
*ACAD_ISO06W100, Long dash and three dots
0, 0,0, 0,5, 24,-3,.5,-3,.5,-3,.5,-3
*ACAD_ISO07W100, Dots
0, 0,0, 0,5, .5,-3
*ACAD_ISO08W100, Long dash and short dash
0, 0,0, 0,5, 24,-3,6,-3
*ACAD_ISO09W100, Long dash and two short dashes
0, 0,0, 0,5, 24,-3,6,-3,6,-3
*ACAD_ISO10W100, Dash and dot
0, 0,0, 0,5, 12,-3,.5,-3
*ACAD_ISO11W100, Two dashes and dot
0, 0,0, 0,5, 12,-3,12,-3,.5,-3
*ACAD_ISO12W100, Dash and two dots
0, 0,0, 0,5, 12,-3,.5,-3,.5,-3
*ACAD_ISO13W100, Two dashes and two dots
0, 0,0, 0,5, 12,-3,12,-3,.5,-3,.5,-3
*ACAD_ISO14W100, Dash and three dots
0, 0,0, 0,5, 12,-3,.5,-3,.5,-3,.5,-3
*ACAD_ISO15W100, Two dashes and three dots
0, 0,0, 0,5, 12,-3,12,-3,.5,-3,.5,-3,.5,-3
