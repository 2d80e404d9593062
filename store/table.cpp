// The notes table and the options record, held for the whole run.
#include "store/records.h"

NotesTable notes{};
OptionsRecord options{};
