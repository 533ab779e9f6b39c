# Writes a drawing whose text styles name TrueType fonts as other programs
# write them: by file, and by typeface with bold and italic flags in the
# style's extended data.
import sys
import ezdxf

doc = ezdxf.new('R2013')
doc.styles.new('ByFile', dxfattribs={'font': 'DejaVuSans.ttf'})
doc.styles.new('Lost', dxfattribs={'font': 'lost.ttf'})
face = doc.styles.new('ByFace', dxfattribs={'font': 'whatever.ttf'})
face.set_extended_font_data('Some Face', italic=True, bold=True)
doc.styles.new('Collection', dxfattribs={'font': 'faces.ttc'})
doc.styles.new('Shapes', dxfattribs={'font': 'txt.shx'})
doc.saveas(sys.argv[1])
