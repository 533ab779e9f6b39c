wide_edit : edit_box { edit_width = 40; label = "Field"; }
pair : row { : wide_edit { key = "a"; } spacer; }
d : dialog { : pair { } : wide_edit { key = "b"; label = "Other"; } ok_cancel; }
