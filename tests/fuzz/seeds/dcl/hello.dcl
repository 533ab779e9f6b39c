// A greeting: a name typed into one edit field, then OK or Cancel.
hello : dialog {
  label = "Hello";
  initial_focus = "name";
  : text { key = "prompt"; label = "Who is there?"; }
  : edit_box {
    key = "name";
    label = "Name:";
    edit_width = 24;
  }
  : row {
    : button { key = "accept"; label = "OK"; is_default = true; }
    : button { key = "cancel"; label = "Cancel"; is_cancel = true; }
  }
}
