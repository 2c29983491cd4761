# The theme's colours for C++: every `color` property of AppTheme.qml, its one home, written as
# constants into <out> (quenmora::theme::<name>). Read when CMake runs; an edit of the theme makes
# the build run CMake again.
function(quenmora_theme_colours theme out)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${theme})
  file(STRINGS ${theme} lines REGEX "^ *readonly property color [A-Za-z0-9_]+: ")
  set(names "")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "property color ([A-Za-z0-9_]+): *(.*)$" _ "${line}")
    set(name ${CMAKE_MATCH_1})
    string(STRIP "${CMAKE_MATCH_2}" value)
    if(value MATCHES "^\"#([0-9A-Fa-f]+)\"$")
      set(hex ${CMAKE_MATCH_1})
      string(LENGTH ${hex} n)
      if(n EQUAL 6)
        set(hex "FF${hex}")
      elseif(NOT n EQUAL 8)
        message(FATAL_ERROR "${theme}: ${name} is no colour: ${value}")
      endif()
      string(TOUPPER ${hex} hex)
      set(_theme_${name} ${hex})
    elseif(value MATCHES "^[A-Za-z0-9_]+$")
      set(_theme_ref_${name} ${value})
    else()
      message(FATAL_ERROR "${theme}: ${name} is neither \"#hex\" nor another colour's name: ${value}")
    endif()
    list(APPEND names ${name})
  endforeach()
  # A colour named by another colour takes its value.
  foreach(name IN LISTS names)
    if(DEFINED _theme_ref_${name})
      set(ref ${_theme_ref_${name}})
      if(NOT DEFINED _theme_${ref})
        message(FATAL_ERROR "${theme}: ${name} names ${ref}, which is no colour given as \"#hex\"")
      endif()
      set(_theme_${name} ${_theme_${ref}})
    endif()
  endforeach()
  set(body "")
  set(table "")
  foreach(name IN LISTS names)
    string(APPEND body "inline constexpr Colour ${name}{0x${_theme_${name}}};\n")
    string(APPEND table "    {\"${name}\", ${name}},\n")
  endforeach()
  file(CONFIGURE OUTPUT ${out} CONTENT [=[
#pragma once
// Written by CMake from AppTheme.qml (cmake/ThemeColours.cmake): the theme's colours for the view
// models, by the theme's own names. Edit the theme, never this file.
#include <QtGui/QColor>
#include <QtCore/QString>

namespace quenmora::theme {

struct Colour {
    QRgb argb;
    operator QColor() const { return QColor::fromRgba(argb); }
    // "#RRGGBB", or "#AARRGGBB" when not opaque, as the theme writes it: what a colour property of
    // QML reads.
    QString name() const
    {
        const bool opaque = qAlpha(argb) == 255;
        return QLatin1Char('#') + QString::number(opaque ? argb & 0xFFFFFFu : argb, 16).rightJustified(opaque ? 6 : 8, QLatin1Char('0')).toUpper();
    }
};

@body@
struct Named {
    const char *name;
    Colour colour;
};
// Every colour above, in the theme's order.
inline constexpr Named all[] = {
@table@};

}  // namespace quenmora::theme
]=] @ONLY)
endfunction()
