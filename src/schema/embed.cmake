# Turns texts into C++ string literals. Run as a script with IN and OUT, it
# writes the catalogue text as one string; included, it gives the function
# other generated sources use.

# Sets var to text as raw string literals ending in delimiter, split so no
# compiler meets an overlong token; an empty text gives "".
function(oe_string_literals var text delimiter)
  string(LENGTH "${text}" len)
  set(chunks "")
  set(pos 0)
  while(pos LESS len)
    string(SUBSTRING "${text}" ${pos} 16000 piece)
    string(APPEND chunks "R\"${delimiter}(${piece})${delimiter}\"\n")
    math(EXPR pos "${pos} + 16000")
  endwhile()
  if(len EQUAL 0)
    set(chunks "\"\"\n")
  endif()
  set(${var} "${chunks}" PARENT_SCOPE)
endfunction()

if(DEFINED IN)
  file(READ ${IN} text)
  # The text's SHA-256 too, which the program would otherwise work out at
  # every start.
  file(SHA256 ${IN} hash)
  oe_string_literals(chunks "${text}" OECAT)
  file(WRITE ${OUT} "// Generated from catalogue.txt; do not edit.\nextern const char* const kCatalogueText;\nconst char* const kCatalogueText =\n${chunks};\nextern const char* const kCatalogueHash;\nconst char* const kCatalogueHash = \"${hash}\";\n")
endif()
