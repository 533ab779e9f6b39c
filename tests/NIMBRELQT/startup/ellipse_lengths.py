# Lengths of elliptical arcs c + (R cos t, r sin t), t from s to e (either
# way round), by adaptive Gauss-Legendre quadrature of the speed: each of
# 64 pieces halved until its two halves agree with it to 1e-16, so that the
# near-kinks of an almost flat ellipse are resolved. Reads the cases as
# JSON [[R, r, s, e], ...], writes the lengths as JSON.
import json
import sys

import numpy as np

nodes, weights = np.polynomial.legendre.leggauss(20)


def speed(R, r, t):
    return np.hypot(R * np.sin(t), r * np.cos(t))


def gauss(R, r, a, b):
    t = 0.5 * (b - a) * nodes + 0.5 * (a + b)
    return 0.5 * (b - a) * float(np.sum(weights * speed(R, r, t)))


def adaptive(R, r, a, b, whole, depth):
    m = 0.5 * (a + b)
    left, right = gauss(R, r, a, m), gauss(R, r, m, b)
    if depth >= 60 or abs(left + right - whole) <= 1e-16 * max(1.0, abs(whole)):
        return left + right
    return adaptive(R, r, a, m, left, depth + 1) + adaptive(R, r, m, b, right, depth + 1)


def length(R, r, s, e):
    lo, hi = min(s, e), max(s, e)
    edges = np.linspace(lo, hi, 65)
    return sum(adaptive(R, r, a, b, gauss(R, r, a, b), 0) for a, b in zip(edges[:-1], edges[1:]))


print(json.dumps([length(*case) for case in json.loads(sys.argv[1])]))
