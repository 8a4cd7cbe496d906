<?xml version="1.0" encoding="UTF-8"?>
<Marlow2_preset>
  <filter name="NewFilmType">
    <parameter name="filmTypePresets" value="12" valueType="int"/>
  </filter>
  <filter name="LevelsAndCurvesFilter"/>
  <group name="general">
    <key name="name" type="string" value="Black and White 1"/>
    <key name="tags" type="string_array">
      <string value="Black and White"/>
    </key>
  </group>
</Marlow2_preset>
