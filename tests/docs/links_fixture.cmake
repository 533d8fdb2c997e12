# SPDX-License-Identifier: MIT
# The link check against small trees of its own, one per case: what it must accept (links
# between pages, anchors as GitHub makes them, links in code that are no links) and each
# way a link can lead nowhere, with the exit status and the line that must name it.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../script_helpers.cmake)
tgammaf_require(WORK_DIR)

set(page [=[# A page

## A heading, with `code` and punctuation!

## Repeated

## Repeated

## Closed as some write it ##

```sh
# or not a heading
```

Back to the [front page](../README.md#top-heading), and to [itself](a.md#repeated).
]=])

set(failures "")
# links_case(NAME STATUS MESSAGE PAGES [PATH CONTENT]...): writes a tree of docs/a.md
# above, a docs/plot.png and the files given, runs the check on it (on PAGES, or on its
# default pages where PAGES is "-") and wants STATUS and output matching MESSAGE.
function(links_case name status expected pages)
  set(tree ${WORK_DIR}/${name})
  file(REMOVE_RECURSE ${tree})
  file(WRITE ${tree}/docs/a.md "${page}")
  file(WRITE ${tree}/docs/plot.png "not a page")
  set(index 4)
  while(index LESS ARGC)
    math(EXPR content_index "${index} + 1")
    file(WRITE ${tree}/${ARGV${index}} "${ARGV${content_index}}")
    math(EXPR index "${index} + 2")
  endwhile()
  set(pages_option "")
  if(NOT pages STREQUAL "-")
    set(pages_option "-DPAGES=${pages}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} ${pages_option}
                          -P ${CMAKE_CURRENT_LIST_DIR}/check_links.cmake
                  OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE got)
  if(NOT got STREQUAL status OR NOT out MATCHES "${expected}")
    set(failures "${failures}\n${name}: exit ${got}, wanted ${status} and '${expected}':\n${out}" PARENT_SCOPE)
  endif()
endfunction()

links_case(resolves 0 "-- 11 relative links resolve in README.md docs/a.md" -
  README.md [=[# Top heading

See [a page](docs/a.md), [a heading](docs/a.md#a-heading-with-code-and-punctuation), [the
second repeat](docs/a.md#repeated-1), [this page](#top-heading), ![a plot](docs/plot.png),
[a directory](docs/), [two
lines](docs/a.md#repeated), [another site](https://example.org/gone.md#nowhere), [a closed
heading](docs/a.md#closed-as-some-write-it) and [by reference][ref]. In code, `[no
link](gone.md)` and:

```
[no link](gone.md)
```

~~~
[no link](gone.md) in a fence of tildes
~~~

[ref]: docs/a.md#a-page
]=])
links_case(missing_file 1 "README.md: docs/gone.md: no such file" -
  README.md "# Top heading\n\n[gone](docs/gone.md)\n")
# A colon in a relative target makes it no address of another site: it is still checked.
links_case(colon_in_a_relative_target 1 "README.md: docs/gone:part.md: no such file" -
  README.md "# Top heading\n\n[gone](docs/gone:part.md)\n")
links_case(missing_anchor 1 "README.md: docs/a.md#nowhere: docs/a.md has no heading whose anchor is 'nowhere'" -
  README.md "# Top heading\n\n[nowhere](docs/a.md#nowhere)\n")
links_case(missing_anchor_on_its_own_page 1 "docs/b.md: #gone: docs/b.md has no heading whose anchor is 'gone'" -
  README.md "# Top heading\n" docs/b.md "# B\n\n[gone](#gone)\n")
links_case(code_line_is_no_heading 1 "README.md: docs/a.md#or-not-a-heading: docs/a.md has no heading" -
  README.md "# Top heading\n\n[code](docs/a.md#or-not-a-heading)\n")
links_case(repeat_beyond_the_last 1 "README.md: docs/a.md#repeated-2: docs/a.md has no heading" -
  README.md "# Top heading\n\n[third](docs/a.md#repeated-2)\n")
links_case(relative_to_the_root_not_the_page 1 "docs/b.md: docs/a.md: no such file" -
  README.md "# Top heading\n" docs/b.md "# B\n\n[a](docs/a.md)\n")
links_case(broken_reference_definition 1 "README.md: docs/gone.md: no such file" -
  README.md "# Top heading\n\n[ref][r]\n\n[r]: docs/gone.md\n")
links_case(anchor_in_a_file_that_is_no_page 1 "README.md: docs/plot.png#top: docs/plot.png is not a Markdown page" -
  README.md "# Top heading\n\n[plot](docs/plot.png#top)\n")
links_case(empty_target 1 "README.md: a link without a target" -
  README.md "# Top heading\n\n[nothing]()\n")
links_case(named_page_missing 1 "docs/none.md: no such page" docs/none.md
  README.md "# Top heading\n")
links_case(no_front_page 1 "(^|\n)README.md: no such page\n" -)

if(failures)
  message(FATAL_ERROR "the link check misjudged:${failures}")
endif()
