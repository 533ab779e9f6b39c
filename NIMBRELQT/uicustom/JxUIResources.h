#pragma once
// Makes the user interface's own resources available (the command images
// under ":/images/", the icon mapping ":/mapping/iconmapping.xml"); once is
// enough, further calls do nothing.
void JxInitUIResources();
