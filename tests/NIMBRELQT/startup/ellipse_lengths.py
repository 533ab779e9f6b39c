# Lengths of elliptical arcs c + (R cos t, r sin t), t from s to e (either
# way round), by composite Gauss-Legendre quadrature of the speed: 400
# pieces of 64 nodes each, so that the kinks of a flat ellipse fall on the
# pieces' edges. Reads the cases as JSON [[R, r, s, e], ...], writes the
# lengths as JSON.
import json
import sys

import numpy as np

nodes, weights = np.polynomial.legendre.leggauss(64)


def length(R, r, s, e):
    lo, hi = min(s, e), max(s, e)
    edges = np.linspace(lo, hi, 401)
    total = 0.0
    for a, b in zip(edges[:-1], edges[1:]):
        t = 0.5 * (b - a) * nodes + 0.5 * (a + b)
        total += 0.5 * (b - a) * float(np.sum(weights * np.hypot(R * np.sin(t), r * np.cos(t))))
    return total


print(json.dumps([length(*case) for case in json.loads(sys.argv[1])]))
