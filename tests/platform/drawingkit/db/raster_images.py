#!/usr/bin/python3
"""ezdxf's side of the raster image tests.

  raster_images.py make OUT NAME   an R2010 drawing with one image definition
                                   (file NAME, 40 x 20 pixels) and two images:
                                   one clipped by a polygon, one unclipped;
                                   prints the handles of the images
  raster_images.py read FILE       every image and its definition as ezdxf
                                   reads them, one line each, in file order
"""
import sys

import ezdxf


def make(out, name):
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    definition = doc.add_image_def(filename=name, size_in_pixel=(40, 20))
    clipped = msp.add_image(definition, insert=(10, 5), size_in_units=(8, 4), rotation=30)
    clipped.set_boundary_path([(0, 0), (30, 0), (30, 15), (5, 18)])
    clipped.dxf.brightness = 70
    clipped.dxf.contrast = 40
    clipped.dxf.fade = 10
    plain = msp.add_image(definition, insert=(-3, 2), size_in_units=(4, 2))
    doc.saveas(out)
    print(clipped.dxf.handle, plain.dxf.handle)


def fmt(v):
    return "(" + ",".join("%.6f" % c for c in v) + ")"


def read(path):
    doc = ezdxf.readfile(path)
    for image in doc.modelspace().query("IMAGE"):
        d = image.dxf
        definition = image.image_def
        reactor = doc.entitydb.get(d.get("image_def_reactor_handle"))
        print("|".join([
            d.handle, fmt(d.insert), fmt(d.u_pixel), fmt(d.v_pixel), fmt(d.image_size),
            str(d.flags), str(d.clipping), str(d.brightness), str(d.contrast), str(d.fade),
            str(d.clipping_boundary_type), " ".join(fmt(p) for p in image.boundary_path),
            str(d.get("clip_mode", 0)),
            definition.dxf.filename, fmt(definition.dxf.image_size), fmt(definition.dxf.pixel_size),
            str(definition.dxf.loaded), str(definition.dxf.resolution_units),
            "reactor-of-image" if reactor is not None and reactor.dxf.image_handle == d.handle else "no-reactor",
            "listed" if reactor is not None and reactor.dxf.handle in definition.get_reactors() else "unlisted",
            "in-dict" if definition.dxf.handle in [e.dxf.handle for _, e in doc.rootdict["ACAD_IMAGE_DICT"].items()]
            else "not-in-dict",
        ]))


if __name__ == "__main__":
    if sys.argv[1] == "make":
        make(sys.argv[2], sys.argv[3])
    else:
        read(sys.argv[2])
