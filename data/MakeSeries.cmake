# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Ohmix developers

# Writes one series file from a one-decade table:
#   cmake -DTABLE=eseries/E12.txt -DNAME=E12 -DFIRST_DECADE=0 -DLAST_DECADE=6
#         -DOUTPUT=DATA/E12.txt -P MakeSeries.cmake
# Every mantissa m of the table gives m * 10^k for k from FIRST_DECADE to
# LAST_DECADE, in that order, and the first mantissa closes the file at
# 10^(LAST_DECADE+1). The arithmetic is done on the decimal digits, so no
# value passes through a binary fraction: "4.87" in the 10^3 decade is the
# text "4.87K", never 4869.999...

foreach(var TABLE NAME FIRST_DECADE LAST_DECADE OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "MakeSeries.cmake: ${var} is not set")
  endif()
endforeach()

# The text of digits * 10^exponent with the suffix the program reads:
# none below 1000, K below 1000000, M above.
function(value_text digits exponent out)
  string(REGEX REPLACE "^0+" "" digits "${digits}")
  string(LENGTH "${digits}" count)
  math(EXPR magnitude "${count} - 1 + ${exponent}")
  if(magnitude GREATER_EQUAL 6)
    set(unit 6)
    set(suffix "M")
  elseif(magnitude GREATER_EQUAL 3)
    set(unit 3)
    set(suffix "K")
  else()
    set(unit 0)
    set(suffix "")
  endif()
  math(EXPR shift "${exponent} - ${unit}")
  if(shift GREATER_EQUAL 0)
    set(text "${digits}")
    foreach(i RANGE 1 ${shift})
      if(shift GREATER 0)
        string(APPEND text "0")
      endif()
    endforeach()
  else()
    math(EXPR whole "${count} + ${shift}")
    if(whole LESS_EQUAL 0)
      message(FATAL_ERROR "MakeSeries.cmake: ${digits}e${exponent} is below 1 ohm")
    endif()
    string(SUBSTRING "${digits}" 0 ${whole} integer)
    string(SUBSTRING "${digits}" ${whole} -1 fraction)
    string(REGEX REPLACE "0+$" "" fraction "${fraction}")
    set(text "${integer}")
    if(NOT fraction STREQUAL "")
      string(APPEND text ".${fraction}")
    endif()
  endif()
  set(${out} "${text}${suffix}" PARENT_SCOPE)
endfunction()

file(STRINGS "${TABLE}" lines)
set(mantissas)
set(previous "")
foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  if(line STREQUAL "" OR line MATCHES "^[;#]")
    continue()
  endif()
  if(NOT line MATCHES "^[1-9](\\.[0-9]+)?$")
    message(FATAL_ERROR "${TABLE}: \"${line}\" is not a mantissa from 1 to 9.99")
  endif()
  # Ascending, compared as decimals of equal length.
  string(REPLACE "." "" scaled "${line}000")
  string(SUBSTRING "${scaled}" 0 4 scaled)
  if(NOT previous STREQUAL "" AND NOT scaled GREATER previous)
    message(FATAL_ERROR "${TABLE}: ${line} does not ascend")
  endif()
  set(previous "${scaled}")
  list(APPEND mantissas "${line}")
endforeach()

# E12 has 12 values a decade: a table that lost or gained a line is refused.
list(LENGTH mantissas count)
string(REGEX REPLACE "^E" "" expected "${NAME}")
if(NOT count EQUAL expected)
  message(FATAL_ERROR "${TABLE}: ${count} values, ${NAME} has ${expected} a decade")
endif()

value_text(1 ${FIRST_DECADE} lowest)
math(EXPR closing "${LAST_DECADE} + 1")
value_text(1 ${closing} highest)
set(body "; ${NAME} series (IEC 60063), ${lowest} to ${highest} ohms\n")
string(APPEND body "; generated from data/eseries/${NAME}.txt; K = kilo, M = mega\n")
foreach(k RANGE ${FIRST_DECADE} ${LAST_DECADE})
  foreach(m IN LISTS mantissas)
    set(fraction "")
    if(m MATCHES "\\.([0-9]+)$")
      set(fraction "${CMAKE_MATCH_1}")
    endif()
    string(LENGTH "${fraction}" places)
    string(REPLACE "." "" digits "${m}")
    math(EXPR exponent "${k} - ${places}")
    value_text(${digits} ${exponent} text)
    string(APPEND body "${text}\n")
  endforeach()
endforeach()
list(GET mantissas 0 first)
string(REPLACE "." "" digits "${first}")
string(LENGTH "${digits}" places)
math(EXPR exponent "${closing} - ${places} + 1")
value_text(${digits} ${exponent} text)
string(APPEND body "${text}\n")

# Written only when it changes, so that a rebuild does not touch the copies;
# the series files end their lines with CR LF.
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT "${body}" @ONLY NEWLINE_STYLE CRLF)
