/* options */
// a list and a toggle
opts : dialog {
  label = "Options";
  : list_box { key = "kinds"; height = 6; multiple_select = true; }
  : toggle { key = "all"; label = "All of them"; value = "1"; }
  : boxed_radio_column { label = "Side"; : radio_button { key = "l"; label = "Left"; } : radio_button { key = "r"; label = "Right"; } }
  ok_cancel;
}
