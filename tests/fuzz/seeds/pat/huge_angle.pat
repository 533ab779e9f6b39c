;
;; *NAME, description
 ;;angle, x, y, offset along the line, ¡offset dash, gap, ...]
*ÿSOLID, Solid fill
45, 0,0, 0,3.175
*ANSI31, Iro.980256131,0, 0,19.175, 7.9375,-4.7625
*ACAD_ISO05W100, Long dash and two dots
01e308, 0,0, 0,5, 24,-3,.5,-3,.5,-3
*ACAD_I&SO06W10 ,0onLg dash and three dots
0, 0,0,-3,.5,-3,.5,-3
*ACAD_I&S and 
*ACAD_ISO15W100, Two dashes and three dots
0, 0,0, 0,5, 12,-3,12,-3,.5,-3,.5,-3,.5,-3
