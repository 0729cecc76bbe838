// A shared library with nothing in it, put in the place of the sound
// libraries to show that the game plays on without them.
int swivlet_empty_library;
