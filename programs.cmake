# Every executable of the system: add_program(name Class header NEEDS_STATE|STANDALONE)
add_program(duvane startup::Duvane startup/duvane.hpp STANDALONE)
add_program(betuxa startup::Betuxa startup/betuxa.hpp NEEDS_STATE)
