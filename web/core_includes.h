#pragma once
// The core's headers, wherever the source tree keeps them.

#if __has_include("core/rules/stat_rules.h")
#include "core/calc/calc_parameters.h"
#include "core/calc/stat_table.h"
#include "core/calc/value_preset.h"
#include "core/catalogue/graph_bar.h"
#include "core/catalogue/sort_names.h"
#include "core/catalogue/species_sort.h"
#include "core/catalogue/species_table.h"
#include "core/files/list_file.h"
#include "core/help/help_file.h"
#include "core/planner/defeat_list_file.h"
#include "core/planner/kiso_sum.h"
#include "core/rules/stat_rules.h"
#include "core/search/candidate_rows.h"
#include "core/search/candidate_summary.h"
#include "core/search/individual_search.h"
#include "core/search/observation_file.h"
#include "core/search/program_entry.h"
#include "core/search/split_level.h"
#include "core/text/number_text.h"
#include "core/text/sjis_codec.h"
#else
#include "app/help_file.h"
#include "app/input/number_text.h"
#include "app/sjis_codec.h"
#include "calc/calc_parameters.h"
#include "calc/list_file.h"
#include "calc/stat_table.h"
#include "calc/value_preset.h"
#include "catalogue/graph_bar.h"
#include "catalogue/sort_names.h"
#include "catalogue/species_sort.h"
#include "catalogue/species_table.h"
#include "planner/defeat_list_file.h"
#include "planner/kiso_sum.h"
#include "rules/stat_rules.h"
#include "search/candidate_rows.h"
#include "search/candidate_summary.h"
#include "search/individual_search.h"
#include "search/observation_file.h"
#include "search/program_entry.h"
#include "search/split_level.h"
#endif

// The field groups (read width, range, message) are plain data the desktop's
// field check keeps beside its Qt code.
#if __has_include("core/text/field_groups.h")
#include "core/text/field_groups.h"
#elif __has_include("ui/input/field_groups.h")
#include "ui/input/field_groups.h"
#else
#include "app/input/field_groups.h"
#endif
