/* Included before every file of a target that links both frameworks' standard libraries. They
 * define the same lumo:: names (lumo::debug::Logger in each, and most classes under one file
 * name in both), so a program built from both would link two definitions of them without a
 * word. */
#error "this target sees both common/libs/stdlib and common/libs/stdlib-classic; use one of them"
