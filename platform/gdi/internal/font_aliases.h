#pragma once
// Inside the library: the fontconfig rules gdi adds to the user's configuration.
namespace gdi::detail {

// The program names fonts of Windows; these rules give them the faces that stand in for them
// here, for every user, whatever else the configuration says.
inline constexpr char font_aliases[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <match target="pattern">
    <test name="family"><string>TinyFont</string></test>
    <edit name="family" mode="assign" binding="strong"><string>DejaVu Sans</string></edit>
  </match>
  <match target="pattern">
    <test name="family"><string>MS Sans Serif</string></test>
    <edit name="family" mode="assign" binding="strong"><string>DejaVu Sans</string></edit>
  </match>
</fontconfig>
)";

}  // namespace gdi::detail
